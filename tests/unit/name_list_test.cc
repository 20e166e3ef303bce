/*
 * Checks compose_event_names. From an 8-character basin answer and a date it rewrites temp3.fls
 * with 24 records and copies the first 23 into slots 1 to 23 of the NameList, padded to
 * kNameLength. It puts the event path in FLN1, and the basin cases show how the basin part of each
 * name is cut from BSNME.
 */
#include "series/name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/documented_names.h"
#include "tests/support/event_records.h"
#include "tests/support/memory_file_system.h"

namespace quarnell::tests {
namespace {

class ComposeEventNames : public testing::Test {
 protected:
  MemoryFileSystem memory_;
  TextFiles files_{memory_};
  NameList names_;
};

TEST_F(ComposeEventNames, TwentyFourRecordsIntoSlotsOneToTwentyThreeAndTheEventPath) {
  // The older content is longer than what is written, so the expected file proves it is replaced
  // whole, with no leftover records and no zero bytes.
  memory_.write("temp3.fls", std::string(40, 'x') + "\r\n" +
                                 crlf(std::vector<std::string>(30, "an earlier record")));
  const std::vector<std::string>& records = documented_temp3_records();

  compose_event_names(files_, "gr10k   ", "20150101", names_);

  const std::string temp3 = memory_.read("temp3.fls");
  EXPECT_EQ(temp3, crlf(records));
  EXPECT_EQ(temp3.find('\0'), std::string::npos);
  for (std::size_t number = 1; number <= 23; ++number) {
    EXPECT_EQ(slot(names_, number), padded(records[number - 1], kNameLength)) << number;
  }
  EXPECT_EQ(names_.FLN1, padded("event\\20150101.evt", kNameLength));
  // Slot 24 stays blank: the event path goes to FLN1 instead.
  EXPECT_EQ(slot(names_, 24), std::string(kNameLength, ' '));
  EXPECT_EQ(slot(names_, 99), std::string(kNameLength, ' '));  // the run driver's to fill
}

struct BasinCase {
  const char* name;
  const char* BSNME;  // 8 characters, as the answer leaves it
  const char* name_field;
};

class BasinNames : public ComposeEventNames, public testing::WithParamInterface<BasinCase> {};

TEST_P(BasinNames, NameTheBasinFilesUpToTheFirstBlank) {
  const BasinCase c = GetParam();
  const std::string basin = std::string("basin\\") + c.name_field;

  compose_event_names(files_, c.BSNME, "20150201", names_);

  EXPECT_EQ(slot(names_, 1), padded(basin + "_shd.r2c", kNameLength));
  EXPECT_EQ(slot(names_, 3), padded(basin + "_ch_par.r2c", kNameLength));
  EXPECT_EQ(slot(names_, 7), padded(basin + "_diff.r2c", kNameLength));
  EXPECT_EQ(slot(names_, 8), padded("raing\\20150201.rag", kNameLength));
  EXPECT_EQ(slot(names_, 16), padded(basin, kNameLength));
  EXPECT_EQ(names_.FLN1, padded("event\\20150201.evt", kNameLength));

  const std::vector<std::string> records = records_of(memory_.read("temp3.fls"));
  ASSERT_EQ(records.size(), 24u);
  // Records in temp3.fls are blank-padded to the basin path's length plus eleven, the length of
  // "_ch_par.r2c": for saug, 10 + 11 = 21 columns.
  EXPECT_EQ(records[0], basin + "_shd.r2c   ");
  EXPECT_EQ(records[2], basin + "_ch_par.r2c");
  EXPECT_EQ(records[15], basin + std::string(11, ' '));
}

// BSNME is cut at its first blank, yet keeps at least one character: an all-blank or blank-led
// answer gives a single blank as the name.
INSTANTIATE_TEST_SUITE_P(Names, BasinNames,
                         testing::Values(BasinCase{"FourCharacters", "saug    ", "saug"},
                                         BasinCase{"AllEight", "abcdefgh", "abcdefgh"},
                                         BasinCase{"Empty", "        ", " "},
                                         BasinCase{"FirstWordOfTwo", "ab cd   ", "ab"},
                                         BasinCase{"LeadingBlank", " xyz    ", " "}),
                         CaseName());

}  // namespace
}  // namespace quarnell::tests
