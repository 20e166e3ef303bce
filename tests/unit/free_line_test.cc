/*
 * Checks how put_free_line lays out free-form items as records of at most eighty columns. Every
 * record begins with a blank, texts follow one another with no separator, and integers fill twelve
 * right-aligned columns. An item that does not fit in the room left starts a new record;
 * lay_out_free_line gathers the records in a MemoryRecords sink.
 */
#include "text_io/free_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/memory_records.h"

namespace quarnell::tests {
namespace {

using Lines = std::vector<std::string>;

// The records that a free-form line of the items makes.
Lines lay_out_free_line(std::initializer_list<FreeItem> items) {
  MemoryRecords sink;
  put_free_line(sink, items);
  return sink.written;
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

TEST(FreeLine, LeadingBlankAndBlankLine) {
  EXPECT_EQ(lay_out_free_line({"Enter the no of events to create:"}),
            Lines{" Enter the no of events to create:"});
  EXPECT_EQ(lay_out_free_line({}), Lines{" "});
  EXPECT_EQ(lay_out_free_line({""}), Lines{" "});
}

TEST(FreeLine, TextsJoinWithoutSeparatorAndKeepTrailingBlanks) {
  // The path is 18 characters plus 42 blanks, so with the blank and "... created" the record is 72
  // columns and the trailing blanks survive.
  const std::string path = "event\\20150101.evt" + blanks(42);
  EXPECT_EQ(lay_out_free_line({path, "... created"}), Lines{" " + path + "... created"});
  const std::string listed = "event\\20150101.evt" + blanks(54);
  EXPECT_EQ(lay_out_free_line({listed}), Lines{" " + listed});
}

TEST(FreeLine, WidthLimitOfEighty) {
  const std::string text79(79, 'x');
  EXPECT_EQ(lay_out_free_line({text79}), Lines{" " + text79});
  // One more character: the second item does not fit in the room left and moves down.
  EXPECT_EQ(lay_out_free_line({std::string(78, 'x'), "ab"}),
            (Lines{" " + std::string(78, 'x'), " ab"}));
  const std::string text80 = std::string(79, 'y') + "z";
  // Eighty characters exceed the 79 columns after the blank, so the current record ends holding
  // only its blank and the text is cut into 79-column pieces.
  EXPECT_EQ(lay_out_free_line({text80}), (Lines{" ", " " + std::string(79, 'y'), " z"}));
}

TEST(FreeLine, IntegersTakeTwelveColumnsAndSeparateFromTexts) {
  EXPECT_EQ(lay_out_free_line({"ios=", 29, " possible problem: lile is locked"}),
            Lines{" ios=" + blanks(10) + "29  possible problem: lile is locked"});
  // A record that begins with an integer adds no blank of its own: the twelve columns start at the
  // first one.
  EXPECT_EQ(lay_out_free_line({-7}), Lines{blanks(10) + "-7"});
  EXPECT_EQ(lay_out_free_line({1, 2}), Lines{blanks(11) + "1" + blanks(11) + "2"});
  // An integer that does not fit in the room left starts a new line.
  EXPECT_EQ(lay_out_free_line({std::string(70, 'a'), 5}),
            (Lines{" " + std::string(70, 'a'), blanks(11) + "5"}));
}

TEST(FreeLine, LongTextIsContinuedOnNewLines) {
  std::string slot = "event\\20150101.evt";
  slot.resize(256, ' ');
  const Lines lines = lay_out_free_line({"problem opening", slot, "in write_event @ line 15"});
  // The 256-character slot does not fit after "problem opening", so it starts a new record and
  // fills three of 79 columns; its last 19 characters leave room for the next text.
  EXPECT_EQ(lines, (Lines{" problem opening", " " + slot.substr(0, 79), " " + slot.substr(79, 79),
                          " " + slot.substr(158, 79),
                          " " + slot.substr(237) + "in write_event @ line 15"}));
}

}  // namespace
}  // namespace quarnell::tests
