#include <gtest/gtest.h>

#include "tests/support/memory_file_system.h"
#include "tests/support/memory_records.h"
#include "tests/support/scripted_console.h"
#include "text_io/buffered_console.h"
#include "text_io/ending.h"
#include "text_io/records.h"

namespace quarnell::tests {
namespace {

// Records are composed where they wait to be written, but one is the sink's only once it is
// whole: a run-time check that stops the run in the middle of a record (everything is
// flushed as the run ends) leaves no part of it, in a file or on the console. Nor does the
// unfinished record count as the first one written after a rewind, which would cut the file.
TEST(RecordInPlace, AStopInTheMiddleOfARecordLeavesNoPartOfIt) {
  MemoryFileSystem memory;
  TextFiles files(memory);
  ScriptedConsole system("");
  BufferedConsole console(system, files);
  StandardOutput out(console);
  files.open(Channel::kEventsList, "event\\events_to_follow.txt", OnOpenFailure::kEndRun);
  files.open(Channel::kScratch, "temp1.fls", OnOpenFailure::kEndRun);
  TextFile& list = files.on(Channel::kEventsList);
  TextFile& temp1 = files.on(Channel::kScratch);
  write_record(list, "flushed");
  list.flush();
  write_record(list, "pending");
  write_record(temp1, "2015 01 01 00");
  temp1.rewind();
  write_record(out, "shown");

  for (RecordSink* sink : std::initializer_list<RecordSink*>{&list, &temp1, &out}) {
    const std::optional<RunEnded> ending = ending_of([&] {
      RecordInPlace record(*sink);
      record.put(":year");
      record.skip(25);
      record.put("20");
      check_text_length("YY1", "write_event", 4, 2);
      record.end();
    });
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->status(), failure::kCheckFailed);
  }
  files.close_all();
  console.hand_over_output();

  EXPECT_EQ(memory.read("event\\events_to_follow.txt"), "flushed\r\npending\r\n");
  EXPECT_EQ(memory.read("temp1.fls"), "2015 01 01 00\r\n");
  EXPECT_EQ(system.out, "shown\r\n");
}

}  // namespace
}  // namespace quarnell::tests
