// Whole runs with faults injected into one file at a time: every run ends the way its fault
// calls for, and every file keeps what was written before, whole records only.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "event_file/record_table.h"
#include "series/run_driver.h"
#include "tests/support/answers.h"
#include "tests/support/case_name.h"
#include "tests/support/event_records.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/outcome.h"
#include "tests/support/scripted_console.h"
#include "tests/support/whole_records.h"

namespace quarnell::tests {
namespace {

// Two one-month events from 2015 01 01 00: every file of the run is opened, temp5.fls in the
// second event. Files are named as the system names them.
const std::string kAnswers = plain_series(2).text();
const char* const kEventFiles[] = {"event\\20150101.evt", "event\\20150201.evt"};
const char kList[] = "event\\events_to_follow.txt";
const char kOldContent[] = "old content\r\n";

// A whole run in memory: its ending, and every file after it by the name the system gave it.
struct FaultRun : Outcome {
  std::vector<std::string> commands;  // typed at a pause
  Files before;                       // what the working directory held before the run
};

// Runs in a fresh working directory with an `event` folder and the given files; the read of
// byte `failing_input_byte` of the answers is refused.
FaultRun run_in_memory(const std::map<std::string, FileFault>& faults, const Files& before,
                       std::size_t failing_input_byte = std::string::npos) {
  MemoryFileSystem memory;
  for (const auto& [path, bytes] : before) memory.write(path, bytes);
  ScriptedConsole console(kAnswers);
  console.input.failing = failing_input_byte;
  FaultyFileSystem file_system(memory, faults);
  FaultRun run;
  run.before = before;
  run.status = run_quarnell(console, file_system);
  run.out = console.out;
  run.err = console.err;
  run.commands = console.commands;
  run.after.files = memory.files();
  return run;
}

const FaultRun& fault_free_run() {
  static const FaultRun run = run_in_memory({}, {});
  return run;
}

// What must hold after any run: no file ends in a half record, every event file is the
// fault-free one or a part of it cut at a record end, and the list names whole files only.
void expect_whole_records(const FaultRun& run) {
  EXPECT_EQ(broken_records(run.after.files, run.before, fault_free_run().after.files), "");
}

// How the run is expected to end and how far it got.
struct Fault {
  std::string file;  // as the system names it
  FileFault fault;
  int status;
  int events_done;    // event files written whole
  int events_listed;  // lines of this run in the events list; -1 when it wrote no list
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.file; }

std::string test_name(const Fault& fault) {
  std::string name;
  for (const char c : fault.file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Checks the ending, the event files and the list; leaves the faulty file to the caller.
void expect_ending(const FaultRun& run, const Fault& fault) {
  EXPECT_EQ(run.status, fault.status) << run.err;
  if (fault.status == 0) {
    EXPECT_EQ(run.err, "Normal ending\r\n");
  } else if (fault.status == 1) {
    EXPECT_EQ(run.err, "program aborted in write_event\r\n");
  } else {
    const std::string begins = "failure " + std::to_string(fault.status) + ": ";
    const std::string ends = ": " + fault.file + "\r\n";
    EXPECT_TRUE(begins_with(run.err, begins)) << run.err;
    EXPECT_TRUE(ends_with(run.err, ends)) << run.err;
  }
  expect_whole_records(run);
  const Files& whole = fault_free_run().after.files;
  int events_done = 0;
  for (const char* path : kEventFiles) {
    if (run.after.files.count(path) && run.after.files.at(path) == whole.at(path)) ++events_done;
  }
  EXPECT_EQ(events_done, fault.events_done);
  if (fault.events_listed < 0) {
    EXPECT_EQ(run.after.files.count(kList), run.before.count(kList));
  } else {
    ASSERT_EQ(run.after.files.count(kList), 1u);
    EXPECT_EQ(run.after.files.at(kList).size(),
              list_line("").size() * static_cast<std::size_t>(fault.events_listed));
  }
}

TEST(FileFaults, FaultFreeRunWritesEveryFile) {
  const FaultRun& run = fault_free_run();
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* path : {"evt_info.txt", "temp0.fls", "temp1.fls", "temp2.fls", "temp3.fls",
                           "temp5.fls", kList, kEventFiles[0], kEventFiles[1]}) {
    EXPECT_EQ(run.after.files.count(path), 1u) << path;
  }
}

// --- Opens that fail -------------------------------------------------------------------------

class OpenFailure : public testing::TestWithParam<Fault> {};

TEST_P(OpenFailure, EndsWithTheOpeningsNumber) {
  const Fault& fault = GetParam();
  const FaultRun run = run_in_memory({{fault.file, fault.fault}}, {});
  expect_ending(run, fault);
  if (fault.status == 1) {
    // The event file: its path over several lines, then the open status.
    std::string status = std::to_string(fault.fault.open_failure);
    status.insert(0, 12 - status.size(), ' ');
    EXPECT_NE(run.out.find(" problem opening\r\n event\\20150101.evt"), std::string::npos);
    EXPECT_NE(run.out.find("in write_event @ line 15\r\n ios=" + status +
                           "  possible problem: lile is locked\r\n"),
              std::string::npos);
    EXPECT_EQ(run.out.find("... created"), std::string::npos);
  }
}

std::vector<Fault> open_failures() {
  std::vector<Fault> faults;
  for (const int number : {29, 9, 43, 30}) {
    const FileFault fault = refused_opening(number);
    // Checked where opened: nothing after the opening happens.
    faults.push_back({"evt_info.txt", fault, number, 0, -1});
    faults.push_back({"temp1.fls", fault, number, 0, 0});
    faults.push_back({"temp2.fls", fault, number, 0, 0});
    faults.push_back({"temp3.fls", fault, number, 0, 0});
    faults.push_back({"event\\20150101.evt", fault, 1, 0, 0});
    // Not examined where opened: the first write reports it.
    faults.push_back({"temp0.fls", fault, number, 0, 0});
    faults.push_back({"temp5.fls", fault, number, 1, 1});
    faults.push_back({"event\\events_to_follow.txt", fault, number, 1, -1});
  }
  return faults;
}

INSTANTIATE_TEST_SUITE_P(EachFileAndNumber, OpenFailure, testing::ValuesIn(open_failures()),
                         [](const auto& test) {
                           return test_name(test.param) + "_" +
                                  std::to_string(test.param.fault.open_failure);
                         });

// --- Files that open for reading only --------------------------------------------------------

class ReadOnlyFile : public testing::TestWithParam<Fault> {};

TEST_P(ReadOnlyFile, FirstWriteEndsTheRunAndTheOldContentStays) {
  const Fault& fault = GetParam();
  const std::string path = fault.file;
  const FaultRun run = run_in_memory({{fault.file, fault.fault}}, {{path, kOldContent}});
  expect_ending(run, fault);
  EXPECT_EQ(run.after.files.at(path), kOldContent);
}

const FileFault kReadOnly = read_only();

// evt_info.txt is never written, so reading only does not matter to it.
INSTANTIATE_TEST_SUITE_P(EachFile, ReadOnlyFile,
                         testing::Values(Fault{"evt_info.txt", kReadOnly, 0, 2, 2},
                                         Fault{"temp0.fls", kReadOnly, 47, 0, 0},
                                         Fault{"temp1.fls", kReadOnly, 47, 0, 0},
                                         Fault{"temp2.fls", kReadOnly, 47, 0, 0},
                                         Fault{"temp3.fls", kReadOnly, 47, 0, 0},
                                         Fault{"temp5.fls", kReadOnly, 47, 1, 1},
                                         Fault{"event\\20150101.evt", kReadOnly, 47, 0, 0},
                                         Fault{"event\\events_to_follow.txt", kReadOnly, 47, 1,
                                               -1}),
                         [](const auto& test) { return test_name(test.param); });

// --- Writes that fail ------------------------------------------------------------------------

// The file after a write of records [first, first + count) of `whole` that put the first half
// of its bytes on disk: the records before it, and those of that half that are whole.
std::string after_half_write(const std::string& whole, std::size_t first, std::size_t count) {
  const std::string before = through(whole, "\r\n", first);
  return before +
         whole_records_of_half(through(whole, "\r\n", first + count).substr(before.size()));
}

struct FailingWrite {
  Fault fault;
  std::size_t first_record;  // the records of the failed write, as the fault-free run leaves them
  std::size_t records;
};

void PrintTo(const FailingWrite& failing, std::ostream* out) { *out << failing.fault.file; }

class WriteFailure : public testing::TestWithParam<FailingWrite> {};

// The write that fails is the one that carries the opening's records to the system.
TEST_P(WriteFailure, KeepsTheRecordsBeforeAndNoHalfRecord) {
  const FailingWrite& failing = GetParam();
  const std::string path = failing.fault.file;
  const FaultRun run = run_in_memory({{failing.fault.file, failing.fault.fault}}, {});
  expect_ending(run, failing.fault);
  ASSERT_EQ(run.after.files.count(path), 1u);
  EXPECT_EQ(run.after.files.at(path), after_half_write(fault_free_run().after.files.at(path),
                                                       failing.first_record, failing.records));
}

INSTANTIATE_TEST_SUITE_P(
    EachFile, WriteFailure,
    testing::Values(
        FailingWrite{{"temp0.fls", failing_write(1), 38, 0, 0}, 0, 1},
        FailingWrite{{"temp1.fls", failing_write(2), 38, 1, 1}, 0, 1},
        FailingWrite{{"temp2.fls", failing_write(1), 38, 0, 0}, 0, 1},
        FailingWrite{{"temp3.fls", failing_write(2), 38, 1, 1}, 0, 24},
        FailingWrite{{"temp5.fls", failing_write(1), 38, 1, 1}, 0, 1},
        FailingWrite{{"event\\20150101.evt", failing_write(1), 38, 0, 0}, 0, kEventFileRecords},
        FailingWrite{{"event\\events_to_follow.txt", failing_write(2), 38, 2, 1}, 1, 1}),
    [](const auto& test) { return test_name(test.param.fault); });

// A second run over the files of the first: a write that puts nothing on disk leaves the file
// exactly as the first run left it, where cutting first would have emptied it.
class RefusedWriteOverAnEarlierRun : public testing::TestWithParam<std::string> {};

TEST_P(RefusedWriteOverAnEarlierRun, LeavesTheFileAsItWas) {
  const std::string& file = GetParam();
  const FaultRun run = run_in_memory({{file, failing_write(1, WriteRefusal::kNothing)}},
                                     fault_free_run().after.files);
  EXPECT_EQ(run.status, 38) << run.err;
  EXPECT_EQ(run.err.find("failure 38: "), 0u) << run.err;
  EXPECT_NE(run.err.find(": " + file + "\r\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.after.files.at(file), fault_free_run().after.files.at(file));
  expect_whole_records(run);
}

INSTANTIATE_TEST_SUITE_P(EachFile, RefusedWriteOverAnEarlierRun,
                         testing::Values("temp0.fls", "temp1.fls", "temp2.fls", "temp3.fls",
                                         "temp5.fls", "event\\20150101.evt",
                                         "event\\events_to_follow.txt"),
                         [](const auto& test) {
                           return test_name(Fault{test.param, {}, 0, 0, 0});
                         });

// An older, longer event file of the same name: a write that stops half-way leaves the new
// records before it and none of the old ones after.
TEST(HalfWriteOverALongerFile, LeavesOnlyWholeNewRecords) {
  std::string old_content;
  for (int record = 0; record < 400; ++record) old_content += kOldContent;
  const FaultRun run = run_in_memory({{"event\\20150101.evt", failing_write(1)}},
                                     {{"event\\20150101.evt", old_content}});
  EXPECT_EQ(run.status, 38) << run.err;
  EXPECT_EQ(run.after.files.at("event\\20150101.evt"),
            after_half_write(fault_free_run().after.files.at("event\\20150101.evt"), 0,
                             kEventFileRecords));
}

// --- Cuts and closes that fail ---------------------------------------------------------------

class CutOrCloseFailure : public testing::TestWithParam<Fault> {};

// Closing is where a file's records reach the system; a close that fails may have lost them.
// A cut is made where the file may hold more than was written: over an older, longer file.
TEST_P(CutOrCloseFailure, OfAWrittenFileIsFailure38) {
  Files before;
  if (GetParam().fault.failing_cut != 0) {
    for (int record = 0; record < 400; ++record) before[GetParam().file] += kOldContent;
  }
  expect_ending(run_in_memory({{GetParam().file, GetParam().fault}}, before), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    EachFile, CutOrCloseFailure,
    testing::Values(
        // Never written: nothing can have been lost.
        Fault{"evt_info.txt", failing_close(1), 0, 2, 2},
        Fault{"temp0.fls", failing_close(1), 38, 0, 0},
        Fault{"temp2.fls", failing_close(1), 38, 0, 0},
        // Kept open for the run and closed as it ends: the failure replaces the normal ending.
        Fault{"temp1.fls", failing_close(1), 38, 2, 2},
        Fault{"temp3.fls", failing_close(1), 38, 2, 2},
        Fault{"temp5.fls", failing_close(1), 38, 2, 2},
        // Written whole, but neither reported as created nor listed.
        Fault{"event\\20150101.evt", failing_close(1), 38, 1, 0},
        // Closed last, after the closing texts: the failure replaces the normal ending.
        Fault{"event\\events_to_follow.txt", failing_close(1), 38, 2, 2},
        Fault{"event\\20150101.evt", failing_cut(1), 38, 1, 0},
        Fault{"event\\events_to_follow.txt", failing_cut(1), 38, 1, 1}),
    [](const auto& test) {
      return test_name(test.param) + (test.param.fault.failing_cut ? "_Cut" : "_Close");
    });

// --- A failed close while the run ends another way ------------------------------------------

struct CloseOnTheWayOut {
  const char* name;
  std::map<std::string, FileFault> faults;
  std::size_t failing_input_byte;
  int status;
  const char* err;
};

void PrintTo(const CloseOnTheWayOut& c, std::ostream* out) { *out << c.name; }

// A write that puts half its bytes on disk, then a close that is refused too.
FileFault failing_write_and_close() {
  FileFault fault = failing_write(1);
  fault.failing_close = 1;
  return fault;
}

const CloseOnTheWayOut kClosesOnTheWayOut[] = {
    // temp1.fls, written and kept, is closed as the run ends on the refused read.
    {"AfterARefusedRead",
     {{"temp1.fls", failing_close(1)}},
     kAnswers.find("gr10k"),
     39,
     "failure 39: a record cannot be read: standard input\r\n"
     "failure 38: a record cannot be written: temp1.fls\r\n"},
    {"AfterTheWritersAbort",
     {{"event\\20150201.evt", refused_opening(9)}, {kList, failing_close(1)}},
     std::string::npos,
     1,
     "program aborted in write_event\r\n"
     "failure 38: a record cannot be written: event\\events_to_follow.txt\r\n"},
    // Its refused write is reported; its close, refused too, loses nothing more.
    {"OfAFileWhoseWriteWasRefused",
     {{kList, failing_write_and_close()}},
     std::string::npos,
     38,
     "failure 38: a record cannot be written: event\\events_to_follow.txt\r\n"},
};

class CloseOnTheWay : public testing::TestWithParam<CloseOnTheWayOut> {};

// The ending that came first keeps its line and status; a failed close of a written file on
// the way out is told once, after it.
TEST_P(CloseOnTheWay, IsToldOnceAfterTheEndingThatCameFirst) {
  const CloseOnTheWayOut& c = GetParam();
  const FaultRun run = run_in_memory(c.faults, {}, c.failing_input_byte);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.err, c.err);
  expect_whole_records(run);
}

INSTANTIATE_TEST_SUITE_P(Endings, CloseOnTheWay, testing::ValuesIn(kClosesOnTheWayOut), CaseName());

// --- Standard input that fails ---------------------------------------------------------------

// The basin name gr10k cut short by a refused read would name the basin files after gr and
// run 10k as a command at the pause: the run ends instead, with the files made so far.
TEST(InputFailure, InTheBasinNameIsFailure39AndNothingOfTheLineIsUsed) {
  const std::size_t in_the_name = std::string(kAnswers).find("gr10k") + 2;
  const FaultRun run = run_in_memory({}, {}, in_the_name);
  expect_ending(run, Fault{"standard input", {}, 39, 0, 0});
  EXPECT_TRUE(run.commands.empty());
  EXPECT_EQ(run.after.files.count("temp3.fls"), 0u);  // the names were never composed
}

// --- Calls that reach the system -------------------------------------------------------------

using Counts = FaultyFileSystem::Counts;

struct CallsCase {
  const char* name;
  bool over_an_earlier_run;
  std::map<std::string, Counts> expected;  // opens, writes, reads, cuts, closes; no size
};

class FileCalls : public testing::TestWithParam<CallsCase> {};

// Each opening's records reach the system in one write, followed by a cut only where the file
// may hold more than was written; the scratch files that every event opens again are opened
// once, and all are read back from memory, never from the system.
TEST_P(FileCalls, OneWritePerOpeningOneOpeningPerScratchFileAndNoReads) {
  MemoryFileSystem memory;
  if (GetParam().over_an_earlier_run) {
    for (const auto& [path, bytes] : fault_free_run().after.files) memory.write(path, bytes);
  }
  ScriptedConsole console(kAnswers);
  FaultyFileSystem counting(memory);
  ASSERT_EQ(run_quarnell(console, counting), 0) << console.err;

  const auto same = [](const Counts& a, const Counts& b) {
    return a.opens == b.opens && a.writes == b.writes && a.reads == b.reads && a.cuts == b.cuts &&
           a.closes == b.closes && a.sizes == b.sizes;
  };
  ASSERT_EQ(counting.counts().size(), GetParam().expected.size());
  for (const auto& [path, counts] : GetParam().expected) {
    ASSERT_EQ(counting.counts().count(path), 1u) << path;
    const Counts& got = counting.counts().at(path);
    EXPECT_TRUE(same(got, counts))
        << path << ": " << got.opens << " " << got.writes << " " << got.reads << " " << got.cuts
        << " " << got.closes << " " << got.sizes;
  }
}

INSTANTIATE_TEST_SUITE_P(WorkingDirectories, FileCalls,
                         testing::Values(
                             // Every file is made by its opening: nothing to cut.
                             CallsCase{"Fresh",
                                       false,
                                       {{"evt_info.txt", {1, 0, 0, 0, 1}},
                                        {"event\\events_to_follow.txt", {1, 2, 0, 0, 1}},
                                        {"temp0.fls", {1, 1, 0, 0, 1}},
                                        {"temp1.fls", {1, 2, 0, 0, 1}},
                                        {"temp2.fls", {1, 1, 0, 0, 1}},
                                        {"temp3.fls", {1, 2, 0, 0, 1}},
                                        {"temp5.fls", {1, 1, 0, 0, 1}},
                                        {"event\\20150101.evt", {1, 1, 0, 0, 1}},
                                        {"event\\20150201.evt", {1, 1, 0, 0, 1}}}},
                             // Each file cut after its first write; a scratch file written again to
                             // the length it is known to have needs no second cut.
                             CallsCase{"OverAnEarlierRun",
                                       true,
                                       {{"evt_info.txt", {1, 0, 0, 0, 1}},
                                        {"event\\events_to_follow.txt", {1, 2, 0, 1, 1}},
                                        {"temp0.fls", {1, 1, 0, 1, 1}},
                                        {"temp1.fls", {1, 2, 0, 1, 1}},
                                        {"temp2.fls", {1, 1, 0, 1, 1}},
                                        {"temp3.fls", {1, 2, 0, 1, 1}},
                                        {"temp5.fls", {1, 1, 0, 1, 1}},
                                        {"event\\20150101.evt", {1, 1, 0, 1, 1}},
                                        {"event\\20150201.evt", {1, 1, 0, 1, 1}}}}),
                         CaseName());

}  // namespace
}  // namespace quarnell::tests
