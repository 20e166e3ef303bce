/*
 * Checks the writing side: single fields composed in place in a `RecordInPlace` over a
 * `MemoryRecords` sink, and `put_fixed_record` laying out items through a layout into whole
 * records. A number that does not fit fills its width with '*', and the `fits_*` checks are held
 * to agree with that. A layout is repeated for items left over, and stops at the first field that
 * has no item.
 */
#include "text_io/fixed_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/memory_records.h"

namespace quarnell::tests {
namespace {

using Records = std::vector<std::string>;

// The characters that one field composes in place, as the one record of a sink.
template <typename Put>
std::string field(Put put) {
  MemoryRecords sink;
  RecordInPlace record(sink);
  put(record);
  // The record is closed before the sink's first written record is taken. `at(0)` throws if
  // nothing was written.
  record.end();
  return sink.written.at(0);
}

std::string format_integer_field(std::int64_t value, int width) {
  return field([&](RecordInPlace& record) { put_integer_field(record, value, width); });
}
std::string format_decimal_field(double value, int width, int decimals) {
  return field([&](RecordInPlace& record) { put_decimal_field(record, value, width, decimals); });
}
std::string format_text_field(std::string_view text, int width) {
  return field([&](RecordInPlace& record) { put_text_field(record, text, width); });
}

Records lay_out_fixed_records(ListView<LayoutElement> layout, ListView<FixedItem> items) {
  MemoryRecords sink;
  put_fixed_record(sink, layout, items);
  return sink.written;
}

TEST(FixedFields, IntegerField) {
  struct Case {
    std::int64_t value;
    int width;
    const char* shown;
  };
  // Overflow counts the sign: -9999 fits in 5 characters, but -10000 needs 6 and becomes "*****".
  for (const Case& c : {Case{5, 2, " 5"}, Case{123, 2, "**"}, Case{0, 5, "    0"},
                        Case{-5, 5, "   -5"}, Case{100000, 5, "*****"}, Case{-9999, 5, "-9999"},
                        Case{-10000, 5, "*****"}, Case{8784, 5, " 8784"}}) {
    EXPECT_EQ(format_integer_field(c.value, c.width), c.shown) << c.value;
    // A value fits exactly when its shown form does not start with '*'.
    EXPECT_EQ(fits_integer_field(c.value, c.width), c.shown[0] != '*') << c.value;
  }
}

TEST(FixedFields, DecimalField) {
  struct Case {
    double value;
    int width;
    int decimals;
    const char* shown;
  };
  // Rounding can overflow: 99.996 rounds to 100.00, which is 6 characters. A leading zero is
  // dropped when the width is short, as in ".50" and "-.50". With 0 decimals the point is still
  // written, as in "  25.".
  for (const Case& c :
       {Case{100, 5, 2, "*****"}, Case{-1.5, 5, 2, "-1.50"}, Case{0, 5, 2, " 0.00"},
        Case{2.5, 5, 2, " 2.50"}, Case{99.99, 5, 2, "99.99"}, Case{99.996, 5, 2, "*****"},
        Case{-10, 5, 2, "*****"}, Case{-9.99, 5, 2, "-9.99"}, Case{0.5, 5, 2, " 0.50"},
        Case{0.5, 3, 2, ".50"}, Case{-0.5, 4, 2, "-.50"}, Case{0.126, 5, 2, " 0.13"},
        Case{25, 5, 0, "  25."}, Case{std::numeric_limits<double>::infinity(), 5, 2, "*****"}}) {
    EXPECT_EQ(format_decimal_field(c.value, c.width, c.decimals), c.shown) << c.value;
    EXPECT_EQ(fits_decimal_field(c.value, c.width, c.decimals), c.shown[0] != '*') << c.value;
  }
}

TEST(FixedFields, TextFieldIsRightJustifiedOrCut) {
  // Written text is right-justified, where read text is padded on the right.
  EXPECT_EQ(format_text_field("abc", 8), "     abc");
  EXPECT_EQ(format_text_field(std::string(31, 'q'), 30), std::string(30, 'q'));
  EXPECT_EQ(format_text_field("2015", 4), "2015");
}

TEST(FixedLayout, RecordBreaksMakeEmptyRecords) {
  // The first break ends an empty record before " name", and the last one ends an empty record
  // after it.
  EXPECT_EQ(lay_out_fixed_records({record_break(), literal(" name"), record_break()}, {}),
            (Records{"", " name", ""}));
}

TEST(FixedLayout, SkipsBecomeBlanksOnlyBeforeWrittenCharacters) {
  const std::vector<LayoutElement> date = {text_field(4), skip(1), text_field(2), skip(1),
                                           text_field(2), skip(1), text_field(2), skip(1)};
  // The trailing `skip(1)` adds no blank because nothing follows it, so the record is 13
  // characters, not 14.
  EXPECT_EQ(lay_out_fixed_records(date, {"2015", "01", "01", "00"}), Records{"2015 01 01 00"});
}

TEST(FixedLayout, StopsAtTheFirstFieldWithoutAnItem) {
  // Literals before that field are still written; the rest of the layout is not.
  EXPECT_EQ(lay_out_fixed_records(
                {literal("a="), integer_field(3), literal(" b="), integer_field(3), literal("!")},
                {std::int32_t{7}}),
            Records{"a=  7 b="});
}

TEST(FixedLayout, LayoutIsReusedForItemsLeftOver) {
  // Each item reuses the one-field layout in a new record, and "cdef" is cut to 3 characters.
  EXPECT_EQ(lay_out_fixed_records({text_field(3)}, {"ab", "cdef", "g"}),
            (Records{" ab", "cde", "  g"}));
  // 10000 overflows width 4 as "****". The second item 3 still fills the `integer_field(1)` in the
  // same record, giving "****0301".
  EXPECT_EQ(lay_out_fixed_records({integer_field(4), literal("0"), integer_field(1), literal("01")},
                                  {std::int32_t{10000}, std::int32_t{3}}),
            Records{"****0301"});
}

}  // namespace
}  // namespace quarnell::tests
