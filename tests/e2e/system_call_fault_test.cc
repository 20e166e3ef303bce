// Real runs of the unmodified binary with one system call failed at a time, at every call of
// the run: strace lists the calls of a fault-free run, then fails each in turn. Whatever
// fails, the run either ends as the fault-free one did, byte for byte, or reports the
// failure, and every file stays whole up to its last record. Where the failed call is a
// read or write of the console or of a file, the report is the one that call calls for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/support/case_name.h"
#include "tests/support/whole_records.h"

namespace quarnell::tests::e2e {
namespace {

// One system call of the fault-free run.
struct Call {
  std::string name;
  int occurrence = 0;    // of calls of this name, from 1, as strace counts them
  std::string target;    // "standard input", "standard output", a file as the tool names it
  bool written = false;  // a close: whether the file was written since its open
  int write_number = 0;  // a pwrite64: which write to its file it is, from 1
  bool probe = false;    // an openat that asks for a new file only, to learn that it made it
};

// The file as the tool names it: relative to the working directory, with backslashes.
std::string tool_name(std::string path, const std::string& directory) {
  if (path.rfind(directory + "/", 0) == 0) path = path.substr(directory.size() + 1);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// A line of a trace: the call's name, its arguments, its result (a process id before them
// where strace follows several).
const std::regex kTraceLine(R"(^(?:\d+\s+)?(\w+)\((.*)\)\s+= (.*)$)");

// The calls of a trace written by strace -y (descriptors shown with their paths), from the
// tool's own first call on, when it sets up its interrupt handling: what the loader and the
// C runtime do before is theirs (a failed mmap there crashes the loader). Not brk either: the
// kernel never fails it with an error (a refused brk gives back the old break, and malloc
// turns to mmap), and an error injected there makes the C library take a wild address.
std::vector<Call> calls_of(const std::string& trace) {
  static const std::regex kDescriptor(R"(^(\d+)<([^>]*)>)");
  static const std::regex kOpened(R"(^AT_FDCWD<([^>]*)>, "([^"]*)\")");
  std::vector<Call> calls;
  std::map<std::string, int> counts;
  std::map<std::string, bool> written;  // by file, since its open
  std::map<std::string, int> writes;    // by file, over the run
  std::string directory;
  std::istringstream lines(trace);
  std::string line;
  std::smatch match;
  bool started = false;
  while (std::getline(lines, line)) {
    if (!std::regex_match(line, match, kTraceLine)) continue;
    const int occurrence = ++counts[match[1]];
    started = started || (match[1] == "rt_sigaction" && match[2].str().rfind("SIGINT", 0) == 0);
    if (!started || match[1] == "brk" || match[1] == "exit_group") continue;
    Call call{match[1], occurrence, "", false, 0};
    const std::string arguments = match[2];
    if (call.name == "openat" && std::regex_search(arguments, match, kOpened)) {
      directory = match[1];
      call.target = tool_name(match[2], directory);
      call.probe = arguments.find("O_EXCL") != std::string::npos;
      written[call.target] = false;
    } else if (std::regex_search(arguments, match, kDescriptor)) {
      const int fd = std::stoi(match[1]);
      call.target = fd == 0   ? "standard input"
                    : fd == 1 ? "standard output"
                    : fd == 2 ? "standard error"
                              : tool_name(match[2], directory);
      if (call.name == "pwrite64") {
        written[call.target] = true;
        call.write_number = ++writes[call.target];
      }
      if (call.name == "close") call.written = written[call.target];
    }
    calls.push_back(call);
  }
  return calls;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find("\r\n")); }

// A call on one of the run's files, as its opening names them.
bool is_file_call(const Call& call) {
  static const char* const kFileCalls[] = {"openat", "pwrite64", "pread64", "ftruncate", "close"};
  const bool file =
      !call.target.empty() && call.target[0] != '\\' && call.target.rfind("standard ", 0) != 0;
  return file &&
         std::find(std::begin(kFileCalls), std::end(kFileCalls), call.name) != std::end(kFileCalls);
}

struct AnswerSet {
  const char* name;
  std::string answers;
  bool over_an_earlier_run;  // the working directory holds the fault-free run's files
  bool command_at_a_pause = false;
};

std::string answers(int events, int months) { return plain_series(events, months).text(); }

// Three one-month events with a command typed at one of the pauses: the run gives every file
// back before it and opens the open ones again after it.
std::string answers_with_a_command(int pause) {
  Answers answers = plain_series(3);
  answers.pauses = pause == 1 ? std::vector<std::string>{"true", "", ""}
                              : std::vector<std::string>{"", "true", ""};
  return answers.text();
}

const AnswerSet kAnswerSets[] = {
    {"ThreeMonths", answers(3, 1), false},
    {"ThreeYears", answers(3, 12), false},
    {"TwelveMonths", answers(12, 1), false},
    {"OneEvent", answers(1, 1), false},
    {"OverAnEarlierRun", answers(3, 1), true},
    {"CommandAtTheFirstPause", answers_with_a_command(1), false, true},
    {"CommandAtTheSecondPause", answers_with_a_command(2), false, true},
};

class SystemCallFault : public testing::TestWithParam<AnswerSet> {
 protected:
  void SetUp() override {
    if (const auto why = why_calls_cannot_be_traced()) GTEST_SKIP() << *why;
  }

  // Runs the tool under strace with the given options, in a directory laid out as `before`.
  // The tool alone is traced: not the shell that runs a command at a pause.
  Outcome run_traced(const std::string& options, const Tree& before) {
    return run_tool_as("strace -qq " + options + " " + QUARNELL_BINARY, GetParam().answers, before);
  }
};

// The checks that hold whatever call failed.
void expect_sound_ending(const Outcome& run, const Outcome& fault_free, const Tree& before) {
  if (run.status == 0) {
    // A failure told as success would show here as a difference.
    EXPECT_EQ(run.err, "Normal ending\r\n");
    EXPECT_EQ(run.out, fault_free.out);
    EXPECT_EQ(run.after.files, fault_free.after.files);
    return;
  }
  EXPECT_FALSE(run.err.empty()) << "ended with " << run.status << " and no word why";
  EXPECT_EQ(broken_records(run.after.files, before.files, fault_free.after.files), "");
}

// The report that a failed read, write, cut or close of the console or a file calls for.
// `opened_again`: the run opens its open files again after a command at a pause, so that an
// opening left unexamined (the events list's) may be made good there; the run then ends as the
// fault-free one did, which the sound ending holds byte for byte.
void expect_report(const Outcome& run, const Call& call, bool opened_again) {
  const std::string line = first_line(run.err);
  if (call.target == "standard input" && call.name == "read") {
    EXPECT_EQ(run.status, 39);
    EXPECT_EQ(line, "failure 39: a record cannot be read: standard input");
  } else if (call.target == "standard output" && call.name == "write") {
    EXPECT_EQ(run.status, 38);
    EXPECT_EQ(line, "failure 38: a record cannot be written: standard output");
  } else if (call.name == "pwrite64" || call.name == "ftruncate" ||
             (call.name == "close" && call.written)) {
    EXPECT_EQ(run.status, 38);
    EXPECT_EQ(line, "failure 38: a record cannot be written: " + call.target);
  } else if (call.name == "openat" && !call.target.empty() && call.target[0] != '\\') {
    if (opened_again && run.status == 0) return;
    if (run.status == 1) {  // the event file: reported by the writer
      EXPECT_EQ(line, "program aborted in write_event");
      EXPECT_NE(run.out.find(" ios=          30  possible problem"), std::string::npos);
    } else {
      EXPECT_EQ(run.status, 30);
      EXPECT_EQ(line, "failure 30: the file cannot be opened: " + call.target);
    }
  }
}

// A refused write puts nothing on disk: the event file is as its open found it, the events
// list holds the lines written before (an earlier run's list when it was the first write).
void expect_untouched_by_the_write(const Outcome& run, const Call& call, const Outcome& fault_free,
                                   const Tree& before) {
  const std::string path = slashed(call.target);
  const auto old = before.files.find(path);
  const std::string as_opened = old == before.files.end() ? "" : old->second;
  if (is_event_file(path)) {
    EXPECT_EQ(run.after.files.at(path), as_opened);
  } else if (path == "event/events_to_follow.txt") {
    const std::size_t lines_before = static_cast<std::size_t>(call.write_number - 1);
    EXPECT_EQ(run.after.files.at(path),
              lines_before == 0 ? as_opened
                                : through(fault_free.after.files.at(path), "\r\n", lines_before));
  }
}

std::string describe(const Call& call, const std::string& error) {
  return call.name + " #" + std::to_string(call.occurrence) + " (" + call.target +
         ") failing with " + error;
}

TEST_P(SystemCallFault, EachCallFailedInTurnEndsSoundly) {
  Tree before = event_folder();
  if (GetParam().over_an_earlier_run) {
    const Outcome earlier = run_tool(GetParam().answers, event_folder());
    ASSERT_EQ(earlier.status, 0) << earlier.err;
    before.files = earlier.after.files;
  }
  const Traced traced = run_and_trace("-y", QUARNELL_BINARY, GetParam().answers, before);
  const Outcome& fault_free = traced.outcome;
  const std::string& trace = traced.trace;
  ASSERT_EQ(fault_free.status, 0) << fault_free.err;

  const std::vector<Call> calls = calls_of(trace);
  ASSERT_GT(calls.size(), 50u) << trace;
  int runs = 0;
  for (const Call& call : calls) {
    std::vector<std::string> errors = {"EIO"};
    if (call.name == "pwrite64") errors.push_back("ENOSPC");
    // Refused as a share may refuse an exclusive creation where the file is there and
    // writable: the ordinary opening follows, and the run goes on as if never refused.
    if (call.probe) errors.insert(errors.end(), {"EACCES", "EROFS"});
    // Interrupted or not ready: waited for and made again, unseen. A call on a file is
    // interrupted before it did anything on a network or FUSE share; a close so interrupted
    // has let the descriptor go all the same.
    const bool console = call.target == "standard input" || call.target == "standard output";
    if (console) errors.insert(errors.end(), {"EINTR", "EAGAIN"});
    if (is_file_call(call)) errors.push_back("EINTR");
    for (const std::string& error : errors) {
      const std::string inject = "-o /dev/null -e trace=" + call.name + " -e inject=" + call.name +
                                 ":error=" + error + ":when=" + std::to_string(call.occurrence);
      const Outcome run = run_traced(inject, before);
      ++runs;
      SCOPED_TRACE(describe(call, error) + ": status " + std::to_string(run.status) + ", " +
                   first_line(run.err));
      if (call.target == "standard error") {
        // The ending cannot be told; the run ended as the fault-free one did all the same.
        EXPECT_EQ(run.status, fault_free.status);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.after.files, fault_free.after.files);
        continue;
      }
      expect_sound_ending(run, fault_free, before);
      if (error == "EINTR" || error == "EAGAIN" || call.probe) {
        EXPECT_EQ(run.status, 0);
      } else {
        expect_report(run, call, GetParam().command_at_a_pause);
      }
      if (call.name == "pwrite64" && error != "EINTR") {
        expect_untouched_by_the_write(run, call, fault_free, before);
      }
    }
  }
  std::cout << calls.size() << " system calls, " << runs << " runs with one of them failed\n";
}

INSTANTIATE_TEST_SUITE_P(AnswerSets, SystemCallFault, testing::ValuesIn(kAnswerSets), CaseName());

// The tool reads back from memory what it wrote, never from the disk, so its runs read no file
// and ask no file's length. The file system's contract on disk does, through the same platform
// layer: each of its calls on a file of its folder, interrupted before it did anything, is made
// again unseen.
TEST(InterruptedFileCalls, OfTheFileSystemOnDiskAreMadeAgain) {
  if (const auto why = why_calls_cannot_be_traced()) GTEST_SKIP() << *why;
  const std::string contract =
      std::string(UNIT_TESTS_BINARY) + " --gtest_filter=FileSystems/FileSystemContract.*/OnDisk";
  const Traced traced = run_and_trace("-f -y", contract, "", Tree{});
  ASSERT_EQ(traced.outcome.status, 0) << traced.outcome.out;
  std::map<std::string, int> counts;
  std::istringstream lines(traced.trace);
  std::smatch match;
  std::map<std::string, int> interrupted;
  for (std::string line; std::getline(lines, line);) {
    if (!std::regex_match(line, match, kTraceLine)) continue;
    const std::string name = match[1];
    const int occurrence = ++counts[name];
    const std::string arguments = match[2];
    // The platform's openings, not the test's own (its streams open without O_CLOEXEC, its
    // folder walks with O_DIRECTORY); only the platform reads and writes at an offset, or cuts.
    const bool platform_opening = name == "openat" &&
                                  arguments.find("O_CLOEXEC") != std::string::npos &&
                                  arguments.find("O_DIRECTORY") == std::string::npos;
    // A file's length is asked of its descriptor; the test's own folder walks ask folders.
    static const std::regex kFileDescriptor(R"(^\d+<[^>]*/[^/>]+\.[^/>]+>, "", )");
    const bool length_asked = name == "newfstatat" && std::regex_search(arguments, kFileDescriptor);
    const bool file_call = platform_opening || length_asked || name == "pread64" ||
                           name == "pwrite64" || name == "ftruncate";
    if (!file_call || arguments.find("quarnell-unit-") == std::string::npos) continue;
    const Outcome run =
        run_tool_as("strace -f -qq -o /dev/null -e trace=" + name + " -e inject=" + name +
                        ":error=EINTR:when=" + std::to_string(occurrence) + " " + contract,
                    "", Tree{});
    EXPECT_EQ(run.status, 0) << name << " #" << occurrence << " interrupted:\n" << run.out;
    ++interrupted[name];
  }
  for (const char* name : {"openat", "newfstatat", "pread64", "pwrite64", "ftruncate"}) {
    EXPECT_GT(interrupted[name], 0) << "no " << name << " on a file of the contract's folder";
  }
}

}  // namespace
}  // namespace quarnell::tests::e2e
