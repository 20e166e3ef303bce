/*
 * Tests the event writer through the event's run-ending outcome and the bytes left in its file.
 * Each test runs `write_event` on the example event over an in-memory file system, sometimes
 * wrapped in one that injects a fault on the event file, with a console scripted to give no input.
 * The cases cover four things: replacing an older, longer file; stopping partway when a text is
 * too short; stopping before any opening when there are too few slots; and write faults that end
 * the run with a status naming the file.
 */
#include "event_file/write_event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "event_file/record_table.h"
#include "tests/support/case_name.h"
#include "tests/support/example_event.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/scripted_console.h"
#include "text_io/ending.h"

namespace quarnell::tests {
namespace {

// The path as the tool names it, with a backslash; it is both the key into `memory_` and the file
// the fault map targets.
constexpr char kEventFile[] = "event\\20150101.evt";

// Records `first` to `last` of the example event as the file holds them.
std::string records(const ExampleEvent& event, std::size_t first, std::size_t last) {
  std::string bytes;
  // Each record ends in CRLF and the range is inclusive, so `records(event, 1, 3)` is the first
  // three records; `first > last` gives an empty string.
  for (std::size_t number = first; number <= last; ++number) bytes += event.record(number) + "\r\n";
  return bytes;
}

class WriteEvent : public testing::Test {
 protected:
  // Runs the writer on the example event; how it ended the run, if it did.
  std::optional<RunEnded> write(FileSystem& file_system) {
    TextFiles files(file_system);
    // `ending_of` catches the `RunEnded` that stops the run, so a failing write returns here
    // instead of leaving the test.
    const auto ending = ending_of([&] {
      write_event({files, console_, event_.settings, event_.names}, event_.YY1, event_.MM1,
                  event_.DD1, event_.HH1, event_.EVTNAME, event_.EVTHOURS);
    });
    // Files are closed whether or not the run ended, before any test reads `memory_`.
    files.close_all();
    return ending;
  }
  std::optional<RunEnded> write() { return write(memory_); }

  MemoryFileSystem memory_;
  // No input is scripted, and tests expect standard output to stay empty.
  ScriptedConsole console_{""};
  ExampleEvent event_;
};

TEST_F(WriteEvent, ReplacesALongerFileByExactlyTheHundredAndEightRecords) {
  std::string old_file;
  // 300 lines is more than the writer produces, so any leftover tail of the old file would show up
  // in the comparison.
  for (int line = 0; line < 300; ++line) old_file += ":an earlier event file's line\r\n";
  memory_.write(kEventFile, old_file);

  EXPECT_FALSE(write().has_value());

  EXPECT_EQ(memory_.read(kEventFile), records(event_, 1, kEventFileRecords));
  EXPECT_EQ(console_.out, "");
}

struct ShortTextCase {
  const char* text;  // the one named
  void (*shorten)(ExampleEvent&);
  std::size_t records_kept;
};

class WriteEventShortText : public WriteEvent, public testing::WithParamInterface<ShortTextCase> {};

TEST_P(WriteEventShortText, StopsWhileItsRecordIsWrittenKeepingTheRecordsBefore) {
  const ShortTextCase& c = GetParam();
  c.shorten(event_);

  const auto ending = write();

  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(ending->status(), 408);
  const std::string line = ending->what();
  EXPECT_NE(line.find("check 19"), std::string::npos) << line;
  EXPECT_NE(line.find(std::string(" ") + c.text + " "), std::string::npos) << line;
  // The number of records kept places the short text's record: a three-character `YY1` leaves
  // records 1 to 3 whole.
  EXPECT_EQ(memory_.read(kEventFile), records(event_, 1, c.records_kept));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WriteEventShortText,
    testing::Values(ShortTextCase{"YY1", [](ExampleEvent& e) { e.YY1 = "201"; }, 3},
                    ShortTextCase{"EVTNAME", [](ExampleEvent& e) { e.EVTNAME = "2015"; }, 58},
                    // Of several short texts, the first in record order.
                    ShortTextCase{"HH1",
                                  [](ExampleEvent& e) {
                                    // `HH1`'s record comes before `EVTNAME`'s, so only 6 records
                                    // survive rather than 58.
                                    e.HH1 = "0";
                                    e.EVTNAME = "2015";
                                  },
                                  6}),
    [](const testing::TestParamInfo<ShortTextCase>& test) { return test.param.text; });

TEST_F(WriteEvent, FewerThanNinetyNineSlotsStopBeforeTheOpen) {
  // One slot short of 99: check 10 ends the run before the file is opened, so no file is created.
  event_.names.FLN.resize(98);

  const auto ending = write();

  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(ending->status(), 408);
  const std::string line = ending->what();
  EXPECT_NE(line.find("check 10"), std::string::npos) << line;
  EXPECT_NE(line.find("FLN"), std::string::npos) << line;
  EXPECT_FALSE(memory_.exists(kEventFile));
}

struct FaultCase {
  const char* name;
  FileFault fault;
  int status;
  bool old_content_kept;  // else the whole new records of the half that reached the disk
};

class WriteFault : public WriteEvent, public testing::WithParamInterface<FaultCase> {};

TEST_P(WriteFault, EndsTheRunWithItsFailureNamingTheFile) {
  const FaultCase& c = GetParam();
  const std::string old_file = "an earlier event file\r\n";
  memory_.write(kEventFile, old_file);
  FaultyFileSystem file_system(memory_, {{kEventFile, c.fault}});

  const auto ending = write(file_system);

  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(ending->status(), c.status);
  EXPECT_NE(std::string(ending->what()).find("event\\20150101.evt"), std::string::npos)
      << ending->what();
  // A read-only file or a write refused whole leaves the old bytes; a write stopped halfway leaves
  // only the whole records of the half that reached the disk.
  EXPECT_EQ(
      memory_.read(kEventFile),
      c.old_content_kept ? old_file : whole_records_of_half(records(event_, 1, kEventFileRecords)));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFault,
    testing::Values(
        FaultCase{"ReadOnlyFileIs47", read_only(), 47, true},
        FaultCase{"WriteStoppedHalfWayIs38", failing_write(1, WriteRefusal::kHalf), 38, false},
        FaultCase{"WriteRefusedWholeIs38", failing_write(1, WriteRefusal::kNothing), 38, true}),
    CaseName());

}  // namespace
}  // namespace quarnell::tests
