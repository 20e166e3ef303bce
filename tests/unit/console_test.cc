#include "text_io/console.h"

#include <gtest/gtest.h>

#include "tests/support/memory_records.h"
#include "tests/support/scripted_console.h"
#include "text_io/ending.h"

namespace quarnell::tests {
namespace {

TEST(Pause, OnlyAnEmptyLineOrTheEndOfInputContinues) {
  ScriptedConsole typed("dir\necho x\r\n\nnext answer\n");
  pause_run(typed, "Hit enter to continue");
  EXPECT_EQ(typed.out, "Hit enter to continue\nHit enter to continue\nHit enter to continue\n");
  EXPECT_EQ(typed.commands, (std::vector<std::string>{"dir", "echo x"}));
  EXPECT_EQ(typed.read_line(), "next answer");

  ScriptedConsole ended("");
  pause_run(ended, "Hit enter to continue");
  EXPECT_EQ(ended.out, "Hit enter to continue\n");
}

TEST(StandardInput, ZeroBytesReadAsBlanks) {
  ScriptedConsole typed(std::string("gr\0k\n", 5));
  StandardInput in(typed);
  EXPECT_EQ(in.read_record(), "gr k");
}

TEST(StandardOutput, RecordsEndWithCrLf) {
  ScriptedConsole console("");
  StandardOutput out(console);
  write_record(out, " line");
  write_record(out, "");
  EXPECT_EQ(console.out, " line\r\n\r\n");
}

TEST(ReadLineBytewise, LineEndsAndTheEndOfInput) {
  ByteSource bytes("one\ntwo\r\n\nlast");
  const auto next_byte = [&](char& c) { return bytes(c); };
  EXPECT_EQ(read_line_bytewise(next_byte), "one");
  EXPECT_EQ(bytes.next(), 4u);  // nothing read beyond the line end
  EXPECT_EQ(read_line_bytewise(next_byte), "two");
  EXPECT_EQ(read_line_bytewise(next_byte), "");
  EXPECT_EQ(read_line_bytewise(next_byte), "last");
  EXPECT_EQ(read_line_bytewise(next_byte), std::nullopt);
}

// Wherever the read fails, the line read so far is never taken for a whole one (a basin name
// gr instead of gr10k, the rest run as a command): the run ends with failure 39.
TEST(ReadLineBytewise, ARefusedReadAnywhereInALineIsFailure39) {
  const std::string line = "gr10k\r\n";
  for (std::size_t failing = 0; failing < line.size(); ++failing) {
    ByteSource bytes(line + "next\n");
    bytes.failing = failing;
    const std::optional<RunEnded> ending =
        ending_of([&] { read_line_bytewise([&](char& c) { return bytes(c); }); });
    ASSERT_TRUE(ending) << "failing at byte " << failing;
    EXPECT_EQ(ending->status(), failure::kReadFailed);
    EXPECT_STREQ(ending->what(), "failure 39: a record cannot be read: standard input");
  }
}

}  // namespace
}  // namespace quarnell::tests
