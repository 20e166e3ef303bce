#pragma once

#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/e2e/transcript.h"

// The documented console session and example event file (tests/e2e/data), and what runs
// that differ from them in a few answers show and leave.
namespace quarnell::tests::e2e {

// The documented console session (console_transcript.txt): answers, output and error.
const Transcript& documented_session();

// The documented example event file's bytes (event_file_20150101.txt).
const std::string& documented_event_file();

// Line numbers of the documented session's standard output: the start text's question, the
// second pause (the last line before the "... created" lines), the first line after them,
// and the last line.
constexpr int kStartTextQuestionLine = 29;
constexpr int kLastBeforeCreated = 76;
constexpr int kFirstAfterCreated = 79;
constexpr int kLast = 96;

// Lines `first` to `last` (as numbered there) of the documented console session's standard
// output, without the lines of the questions that these answers do not lead to: the snow
// conversion factor, the disaggregation rate.
std::string documented_out(int first, int last, const Answers& answers = Answers());

// The standard output of a whole run: the documented session with one "... created" line
// for each event file, in order.
std::string documented_run_out(const Answers& answers, const std::vector<std::string>& paths);

// The documented example event file with some records replaced, each in the place of the
// record of its keyword, and its event name 20150101 replaced by `EVTNAME` in every composed
// name.
std::string example_event_file(const std::vector<std::string>& records = {},
                               const std::string& EVTNAME = "20150101");

// The basin file records of an event file for a basin name field.
std::vector<std::string> basin_file_records(const std::string& name_field);

// The 24 records of temp3.fls for a basin name field and an event name.
std::string temp3_records(const std::string& name_field, const std::string& EVTNAME);

// What the writer shows when the event file `path` cannot be opened: the path padded to 79
// columns, two blank lines, where it stopped, then the opening's failure number.
std::string problem_opening_lines(const std::string& path, int status);

// Every file that the example answers leave, by path, with the given event file.
Files example_run_files(const std::string& event_file = example_event_file());

}  // namespace quarnell::tests::e2e
