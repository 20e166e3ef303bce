/*
 * Tests the calendar steps of a series run. hours_of_months gives the hours in one or twelve
 * months from a start year and month, where months 13 to 24 fall in the next year; a start that
 * reaches past that range ends the run with failure 408 naming the MOHOURS entry. hours_in_event
 * accepts only 1 or 12 months per event and stores the result in the cursor's EVTHOURS.
 * step_to_next_event advances the cursor and writes its name record to temp5.fls, and
 * record_event_date writes the date records. split_start_text must run before name_first_event,
 * which splits the typed start text by column. start_is_a_date decides whether the start text
 * holds a Gregorian date.
 */
#include "series/calendar.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/scripted_console.h"
#include "text_io/ending.h"

namespace quarnell::tests {
namespace {

// One expected result of hours_of_months: the hours in months_per_event months starting at month
// of year.
struct HoursCase {
  std::int32_t year;
  std::int32_t month;
  std::int32_t months_per_event;
  std::int32_t hours;
};

// Prints a case as year, month and "x" count, which gtest shows when a parameterized case fails.
std::ostream& operator<<(std::ostream& out, const HoursCase& c) {
  return out << c.year << " " << c.month << " x" << c.months_per_event;
}

class EventHours : public testing::TestWithParam<HoursCase> {};

TEST_P(EventHours, FollowTheGregorianCalendar) {
  const HoursCase c = GetParam();
  EXPECT_EQ(hours_of_months(c.year, c.month, c.months_per_event), c.hours);
}

// Each case is the days times 24: January 2015 has 31 days, so 744 hours, and February has 672. In
// a leap year February gets 696: 2016 and 2000 do, while 1900 and 2100 stay at 672 because they
// divide by 100 but not by 400.
INSTANTIATE_TEST_SUITE_P(OneMonth, EventHours,
                         testing::Values(HoursCase{2015, 1, 1, 744}, HoursCase{2015, 2, 1, 672},
                                         HoursCase{2015, 4, 1, 720}, HoursCase{2015, 12, 1, 744},
                                         HoursCase{2016, 2, 1, 696}, HoursCase{1900, 2, 1, 672},
                                         HoursCase{2000, 2, 1, 696}, HoursCase{2100, 2, 1, 672}));

// Twelve-month events get the leap day of the February they contain, whichever year it is in.
INSTANTIATE_TEST_SUITE_P(TwelveMonths, EventHours,
                         testing::Values(HoursCase{1999, 10, 12, 8784},
                                         HoursCase{2000, 10, 12, 8760},
                                         HoursCase{2001, 10, 12, 8760},
                                         HoursCase{2000, 1, 12, 8784}, HoursCase{2000, 3, 12, 8760},
                                         HoursCase{1999, 3, 12, 8784}, HoursCase{1900, 1, 12, 8760},
                                         HoursCase{2099, 3, 12, 8760}, HoursCase{2015, 1, 12, 8760},
                                         HoursCase{2015, 3, 12, 8784}));

// Start months 13 to 24 take the table's second half: the months of the next year.
INSTANTIATE_TEST_SUITE_P(SecondYearOfTheTable, EventHours,
                         testing::Values(HoursCase{2015, 13, 1, 744}, HoursCase{2015, 14, 1, 696},
                                         HoursCase{2016, 14, 1, 672}, HoursCase{1899, 14, 1, 672},
                                         HoursCase{1999, 14, 1, 696}, HoursCase{2015, 24, 1, 744},
                                         HoursCase{2015, 13, 12, 8784},
                                         HoursCase{2016, 13, 12, 8760},
                                         HoursCase{2099, 13, 12, 8760}));

// A start that reaches outside the 24 MOHOURS entries, with the check number expected in the
// message: 10 for above the upper bound, 11 for below the lower.
struct CheckCase {
  std::int32_t month;
  std::int32_t months_per_event;
  const char* kind;
  std::int32_t entry;  // the MOHOURS entry the stop names
};

std::ostream& operator<<(std::ostream& out, const CheckCase& c) {
  return out << "month " << c.month << " x" << c.months_per_event;
}

class MohoursCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(MohoursCheck, StopsTheRunNamingTheEntry) {
  const CheckCase c = GetParam();
  const auto ending = ending_of([&] { hours_of_months(2015, c.month, c.months_per_event); });
  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(ending->status(), 408);
  const std::string line = ending->what();
  EXPECT_NE(line.find("408"), std::string::npos) << line;
  EXPECT_NE(line.find(std::string("check ") + c.kind), std::string::npos) << line;
  // The entry is looked for after the array name, so the " 25" found is the value in the message
  // and not digits elsewhere in the line.
  const std::size_t array = line.find("MOHOURS");
  ASSERT_NE(array, std::string::npos) << line;
  EXPECT_NE(line.find(" " + std::to_string(c.entry), array), std::string::npos) << line;
}

// Twelve months from month 14 read entries 14 to 25, one past the table, so the check names 25.
// Twelve months from month 13 end at entry 24 and pass. Month 0 and negative months fail on their
// first entry.
INSTANTIATE_TEST_SUITE_P(EntryOutsideOneToTwentyFour, MohoursCheck,
                         testing::Values(CheckCase{25, 1, "10", 25}, CheckCase{14, 12, "10", 25},
                                         CheckCase{0, 1, "11", 0}, CheckCase{0, 12, "11", 0},
                                         CheckCase{-3, 1, "11", -3}));

// Every count but 1 and 12 ends the run with status 1, the two-year count 24 included. Before it
// ends, the message and a record holding one blank go to the console.
TEST(HoursInEvent, RefusesMonthsPerEventOtherThanOneOrTwelve) {
  for (const std::int32_t months : {0, 2, 6, 24, -1}) {
    ScriptedConsole console("");
    RunSettings settings;
    settings.months_per_event = months;
    SeriesCursor cursor;
    cursor.YEAR = 2015;
    cursor.MONTH = 1;
    const auto ending = ending_of([&] { hours_in_event(console, settings, cursor); });
    ASSERT_TRUE(ending.has_value()) << months;
    EXPECT_STREQ(ending->what(), "Program aborted in evt @ 130");
    EXPECT_EQ(ending->status(), 1);
    EXPECT_EQ(console.out, " No of months per event not eq to 1 or 12\r\n \r\n");
  }
}

// February 2000 over one month is 29 days, 696 hours. Twelve months from it run to January 2001
// and include that leap day, 8784 hours. The second call overwrites EVTHOURS, and neither call
// writes to the console.
TEST(HoursInEvent, SetsTheHoursOfTheCursorsMonth) {
  ScriptedConsole console("");
  RunSettings settings;
  SeriesCursor cursor;
  cursor.YEAR = 2000;
  cursor.MONTH = 2;
  settings.months_per_event = 1;
  hours_in_event(console, settings, cursor);
  EXPECT_EQ(cursor.EVTHOURS, 696);
  settings.months_per_event = 12;
  hours_in_event(console, settings, cursor);
  EXPECT_EQ(cursor.EVTHOURS, 8784);
  EXPECT_EQ(console.out, "");
}

// The calendar's steps on scratch files in memory.
class CalendarFiles : public testing::Test {
 protected:
  // memory_ is declared before files_ because members are built in declaration order and files_ is
  // built from memory_.
  MemoryFileSystem memory_;
  TextFiles files_{memory_};
};

// One step: the cursor's start, the expected next year and month, and the eight-character name
// record expected in temp5.fls. name also names the test through CaseName.
struct StepCase {
  const char* name;
  std::int32_t months_per_event;
  std::int32_t year;
  std::int32_t month;
  std::int32_t next_year;
  std::int32_t next_month;
  const char* name_record;
};

class StepToNextEvent : public CalendarFiles, public testing::WithParamInterface<StepCase> {};

TEST_P(StepToNextEvent, WritesTheNameRecordAndTakesTheTextsFromIt) {
  const StepCase c = GetParam();
  // temp5.fls already holds two records, so the final expectation shows the step replaces the
  // file's content with the one new record rather than appending to it.
  memory_.write("temp5.fls", "an earlier run's record\r\nand another\r\n");
  RunSettings settings;
  settings.months_per_event = c.months_per_event;
  SeriesCursor cursor;
  cursor.YEAR = c.year;
  cursor.MONTH = c.month;
  cursor.DD1 = "17";
  cursor.HH1 = "06";

  step_to_next_event(files_, settings, cursor);
  // The files are closed before memory_ is read, so the written records have reached the memory
  // file system.
  files_.close_all();

  const std::string name = c.name_record;
  EXPECT_EQ(cursor.YEAR, c.next_year);
  EXPECT_EQ(cursor.MONTH, c.next_month);
  EXPECT_EQ(cursor.EVTNAME, name);
  // YY1 and MM1 are the first four and the next two characters of the written name record.
  EXPECT_EQ(cursor.YY1, name.substr(0, 4));
  EXPECT_EQ(cursor.MM1, name.substr(4, 2));
  EXPECT_EQ(cursor.DD1, "01");
  EXPECT_EQ(cursor.HH1, "06");  // the typed hour holds for every event
  EXPECT_EQ(memory_.read("temp5.fls"), name + "\r\n");
}

// One-month steps move MONTH on and wrap December into January of the next year. Twelve-month
// steps move YEAR and keep MONTH. The year fills four columns: 999 is right-justified as " 999",
// and 10000, too wide, becomes "****".
INSTANTIATE_TEST_SUITE_P(
    Months, StepToNextEvent,
    testing::Values(StepCase{"AugustToSeptember", 1, 2015, 8, 2015, 9, "20150901"},
                    StepCase{"SeptemberToOctober", 1, 2015, 9, 2015, 10, "20151001"},
                    StepCase{"NovemberToDecember", 1, 2015, 11, 2015, 12, "20151201"},
                    StepCase{"DecemberToJanuaryOfTheNextYear", 1, 2015, 12, 2016, 1, "20160101"},
                    StepCase{"TwelveMonthsKeepTheMonth", 12, 2015, 10, 2016, 10, "20161001"},
                    StepCase{"TwelveMonthsFromDecember", 12, 1999, 12, 2000, 12, "20001201"},
                    StepCase{"ThreeDigitYearIsRightJustified", 1, 999, 1, 999, 2, " 9990201"},
                    StepCase{"YearPastFourDigitsIsAsterisks", 12, 9999, 3, 10000, 3, "****0301"}),
    CaseName());

// Stepping from 9999 by twelve months gives year 10000, so YY1 is "****". record_event_date still
// writes the date record "**** 01 01 00" whole to temp1.fls, then ends the run with status 64
// naming that file.
TEST_F(CalendarFiles, YearOfAsterisksEndsTheRunAtTheDateRecord) {
  RunSettings settings;
  settings.months_per_event = 12;
  SeriesCursor cursor;
  cursor.YEAR = 9999;
  cursor.MONTH = 1;
  cursor.HH1 = "00";
  step_to_next_event(files_, settings, cursor);

  const auto ending = ending_of([&] { record_event_date(files_, false, cursor); });
  files_.close_all();
  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(ending->status(), 64);
  EXPECT_NE(std::string(ending->what()).find("temp1.fls"), std::string::npos) << ending->what();
  EXPECT_EQ(memory_.read("temp1.fls"), "**** 01 01 00\r\n");
}

// For the first event (true), temp1.fls gets the date record with the hour, temp2.fls gets the
// eight-character name, and EVTNAME is set from YY1, MM1 and DD1. A later event (false) rewrites
// temp1.fls with its one record, leaves temp2.fls holding the first event's name, and keeps
// EVTNAME as the cursor had it.
TEST_F(CalendarFiles, DateRecordOfTheFirstAndOfALaterEvent) {
  SeriesCursor cursor;
  cursor.YY1 = "2015";
  cursor.MM1 = "03";
  cursor.DD1 = "17";
  cursor.HH1 = "06";
  record_event_date(files_, true, cursor);
  EXPECT_EQ(memory_.read("temp1.fls"), "2015 03 17 06\r\n");
  EXPECT_EQ(memory_.read("temp2.fls"), "20150317\r\n");
  EXPECT_EQ(cursor.EVTNAME, "20150317");

  cursor.YY1 = "2015";
  cursor.MM1 = "04";
  cursor.DD1 = "01";
  cursor.EVTNAME = "20150401";
  record_event_date(files_, false, cursor);
  EXPECT_EQ(memory_.read("temp1.fls"), "2015 04 01 06\r\n");
  EXPECT_EQ(memory_.read("temp2.fls"), "20150317\r\n");  // the first event's alone
  EXPECT_EQ(cursor.EVTNAME, "20150401");
}

// temp0 is the expected record of temp0.fls: the ten characters from columns 1-4, 6-7, 9-10 and
// 12-13 of START. EVTNAME is its first eight.
struct StartCase {
  const char* name;
  const char* START;  // 13 characters, as the answer leaves it
  const char* temp0;
  const char* EVTNAME;
  std::int32_t year;
  std::int32_t month;
};

class NameFirstEvent : public CalendarFiles, public testing::WithParamInterface<StartCase> {};

TEST_P(NameFirstEvent, TakesNameYearAndMonthFromTheStartText) {
  const StartCase c = GetParam();
  RunSettings settings;
  settings.START = c.START;
  SeriesCursor cursor;
  // name_first_event receives no settings, so it works only from the fields split_start_text has
  // put into the cursor.
  split_start_text(settings, cursor);
  name_first_event(files_, cursor);

  EXPECT_EQ(memory_.read("temp0.fls"), std::string(c.temp0) + "\r\n");
  EXPECT_EQ(cursor.EVTNAME, c.EVTNAME);
  EXPECT_EQ(cursor.YEAR, c.year);
  EXPECT_EQ(cursor.MONTH, c.month);
}

// Worked example "2015 1 1 0   ": columns 6-7 are "1 ", 9-10 are " 0" and 12-13 are blank, giving
// "20151  0  ", and MONTH still reads 1. Month 13 is taken as it stands, with no range check in
// these steps.
INSTANTIATE_TEST_SUITE_P(
    StartTexts, NameFirstEvent,
    testing::Values(
        StartCase{"Documented", "2015 03 17 06", "2015031706", "20150317", 2015, 3},
        // Fields are taken by column, so single digits shift into other fields.
        StartCase{"SingleDigitFields", "2015 1 1 0   ", "20151  0  ", "20151  0", 2015, 1},
        StartCase{"ShortText", "2015 01      ", "201501    ", "201501  ", 2015, 1},
        StartCase{"MonthOfTheSecondYear", "2015 13 01 00", "2015130100", "20151301", 2015, 13}),
    CaseName());

// A field that is not a number ends the run with status 64 naming temp0.fls, whether it is the
// year, month, day or hour. Files are closed after each attempt before the next start text uses
// the same memory file system.
TEST_F(CalendarFiles, NonNumericStartFieldIsFailure64OnTemp0) {
  for (const char* START : {"2015 ab 01 00", "201x 01 01 00", "2015 01 a1 00", "2015 01 01 0h"}) {
    RunSettings settings;
    settings.START = START;
    SeriesCursor cursor;
    split_start_text(settings, cursor);
    const auto ending = ending_of([&] { name_first_event(files_, cursor); });
    files_.close_all();
    ASSERT_TRUE(ending.has_value()) << START;
    EXPECT_EQ(ending->status(), 64) << START;
    EXPECT_NE(std::string(ending->what()).find("temp0.fls"), std::string::npos) << ending->what();
  }
}

// A start text and whether start_is_a_date should accept it.
struct DateCase {
  const char* START;
  bool date;
};

std::ostream& operator<<(std::ostream& out, const DateCase& c) {
  return out << '"' << c.START << '"';
}

class StartDate : public testing::TestWithParam<DateCase> {};

// Columns 1-4, 6-7 and 9-10 must hold a date of the Gregorian calendar in all their digits;
// the columns between them and the hour are not looked at.
TEST_P(StartDate, IsADateOnlyWhenEveryEventNameWillBeOne) {
  EXPECT_EQ(start_is_a_date(GetParam().START), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, StartDate,
    testing::Values(DateCase{"2015 01 01 00", true}, DateCase{"2015-12-31-23", true},
                    DateCase{"2015 01 31    ", true}, DateCase{"2015 01 01 99", true},
                    DateCase{"1000 01 01 00", true}, DateCase{"9999 12 31 00", true},
                    DateCase{"2016 02 29 00", true}, DateCase{"2000 02 29 00", true},
                    DateCase{"2015 04 30 00", true}, DateCase{"2015x01y01zab", true}));

// Years must be at least 1000: 0999 is refused, while 1000 was accepted above. February 29 exists
// only in leap years, so 1900 and 2100 fail where 2000 and 2016 pass. A blank or a sign in a date
// column is refused, and so is a text too short to reach the day.
INSTANTIATE_TEST_SUITE_P(
    NotDates, StartDate,
    testing::Values(DateCase{"0999 01 01 00", false}, DateCase{"2015 00 01 00", false},
                    DateCase{"2015 13 01 00", false}, DateCase{"2015 01 00 00", false},
                    DateCase{"2015 01 32 00", false}, DateCase{"2015 04 31 00", false},
                    DateCase{"2015 02 29 00", false}, DateCase{"1900 02 29 00", false},
                    DateCase{"2100 02 29 00", false}, DateCase{"2015 1 1 0   ", false},
                    DateCase{" 201 01 01 00", false}, DateCase{"2015 +1 01 00", false},
                    DateCase{"2015 01 1  00", false}, DateCase{"             ", false},
                    DateCase{"2015", false}));

}  // namespace
}  // namespace quarnell::tests
