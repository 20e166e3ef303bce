/*
 * Loads the documented console session and example event file once each, then derives from them
 * what runs with other answers, event names or basin names should print and leave. documented_out
 * filters the session's numbered output lines by the answers. documented_run_out splices one "...
 * created" line per event file between two such ranges. The remaining helpers rewrite the
 * documented event file and temp3 records by plain text substitution, and assemble the example
 * run's expected files.
 */
#include "tests/e2e/documented_run.h"

#include "tests/e2e/harness.h"
#include "tests/e2e/transcript.h"
#include "tests/support/documented_names.h"

namespace quarnell::tests::e2e {
namespace {

// Line numbers of the documented session's questions that some answers do not lead to.
constexpr int kSnowFactorFirst = 33;
constexpr int kSnowFactorLast = 35;
constexpr int kRate = 41;

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  // Searching resumes just past the inserted text, so a replacement that contains `from` is not
  // matched again: replacing "gr10k" by "gr10kx" changes each occurrence once.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

const Transcript& documented_session() {
  // A function-local static, so the file is read and parsed on the first call only; later calls
  // return the same object.
  static const Transcript session = read_transcript(read_file(data_path("console_transcript.txt")));
  return session;
}

const std::string& documented_event_file() {
  static const std::string bytes =
      read_numbered_records(read_file(data_path("event_file_20150101.txt")));
  return bytes;
}

std::string documented_out(int first, int last, const Answers& answers) {
  std::string out;
  for (int number = first; number <= last; ++number) {
    const bool snow_factor = number >= kSnowFactorFirst && number <= kSnowFactorLast;
    if (snow_factor && !answers.snow_factor_asked()) continue;
    if (number == kRate && !answers.rate_asked()) continue;
    // at() throws for a number the transcript does not have, so a wrong range fails loudly instead
    // of yielding short output.
    out += documented_session().out_lines.at(number);
  }
  return out;
}

std::string documented_run_out(const Answers& answers, const std::vector<std::string>& paths) {
  std::string out = documented_out(1, kLastBeforeCreated, answers);
  for (const std::string& path : paths) out += created_line(path);
  return out + documented_out(kFirstAfterCreated, kLast, answers);
}

std::string example_event_file(const std::vector<std::string>& records,
                               const std::string& EVTNAME) {
  // The event name is substituted first, then with_records swaps in the given records.
  return with_records(replace_all(documented_event_file(), "20150101", EVTNAME), records);
}

std::vector<std::string> basin_file_records(const std::string& name_field) {
  const std::string basin = "basin\\" + name_field;
  // Each file name is padded to 30 columns before keyed pairs it with its keyword.
  return {keyed(":basinfilename", padded(basin + "_shd.r2c", 30)),
          keyed(":parfilename", padded(basin + "_par.csv", 30)),
          keyed(":channelparfile", padded(basin + "_ch_par.r2c", 30)),
          keyed(":pointdatalocations", padded(basin + ".pdl", 30)),
          keyed(":snowcoverdepletioncurve", padded(basin + ".sdc", 30)),
          keyed(":waterqualitydatafile", padded(basin + ".wqd", 30))};
}

std::string temp3_records(const std::string& name_field, const std::string& EVTNAME) {
  const std::string documented = crlf(documented_temp3_records());
  // The basin name is replaced before the event name.
  return replace_all(replace_all(documented, "gr10k", name_field), "20150101", EVTNAME);
}

std::string problem_opening_lines(const std::string& path, int status) {
  std::string number = std::to_string(status);
  // Right-aligns the status in 12 columns: status 9 becomes eleven blanks then "9".
  number.insert(0, 12 - number.size(), ' ');
  return crlf({" problem opening", " " + padded(path, 79), " " + std::string(79, ' '),
               " " + std::string(79, ' '), " " + std::string(19, ' ') + "in write_event @ line 15",
               " ios=" + number + "  possible problem: lile is locked"});
}

Files example_run_files(const std::string& event_file) {
  // These contents match the example answers: event 20150101, basin gr10k.
  return {{"event/20150101.evt", event_file},
          {"event/events_to_follow.txt", list_line("event\\20150101.evt")},
          {"evt_info.txt", ""},
          {"temp0.fls", "2015010100\r\n"},
          {"temp1.fls", "2015 01 01 00\r\n"},
          {"temp2.fls", "20150101\r\n"},
          {"temp3.fls", temp3_records("gr10k", "20150101")}};
}

}  // namespace quarnell::tests::e2e
