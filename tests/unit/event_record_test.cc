/*
 * ExampleEvent's record builds one line of an event file for a keyword, and these cases fix each
 * kind's layout. Constants stay as they are, texts are cut or kept at fixed widths, and flags are
 * copied as one character whatever it is. Numbers are right-aligned in five columns, with
 * asterisks when too wide, and names are composed from a folder, the event name and a suffix. A
 * second suite shortens one date text or the event name and expects failure 408, check 19, at the
 * first record that uses it and not before.
 */
#include "event_file/event_record.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "tests/support/example_event.h"
#include "text_io/ending.h"

namespace quarnell::tests {
namespace {

// change is applied to a fresh ExampleEvent before the record for keyword is built, and the whole
// record is compared with expected.
struct RecordCase {
  const char* name;
  const char* keyword;
  void (*change)(ExampleEvent&);
  std::string expected;
};

// Leaves the example unchanged, so the record shows its default values.
void as_documented(ExampleEvent&) {}

class EventRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(EventRecord, HoldsExactlyItsCharacters) {
  const RecordCase& c = GetParam();
  ExampleEvent event;
  c.change(event);
  EXPECT_EQ(event.record(c.keyword), c.expected);
}

// Disaggregate takes two decimals in five columns: 2.5 is " 2.50" and -1.5 is "-1.50". 100 and -10
// would need six columns, "100.00" and "-10.00", so they become "*****". The reporting step 100000
// has six digits and is likewise starred. Composed names use only the first eight characters of
// EVTNAME.
const RecordCase kRecordCases[] = {
    {"Comment", "#", as_documented, "#"},
    {"ConstantWithTrailingBlanks", ":fileversionno", as_documented,
     ":fileversionno                9.9  "},
    {"Year", ":year", as_documented, keyed(":year", "2015")},
    {"LongerYearIsCut", ":year", [](ExampleEvent& e) { e.YY1 = "20151"; }, keyed(":year", "2015")},
    {"MonthAsTyped", ":month", [](ExampleEvent& e) { e.MM1 = "1 "; }, keyed(":month", "1 ")},
    {"Day", ":day", as_documented, keyed(":day", "01")},
    {"BlankHour", ":hour", [](ExampleEvent& e) { e.HH1 = "  "; }, keyed(":hour", "  ")},
    {"FlagLowerCaseY", ":snwflg", as_documented, keyed(":snwflg", "y")},
    {"FlagUpperCaseY", ":snwflg", [](ExampleEvent& e) { e.settings.snwflg = 'Y'; },
     keyed(":snwflg", "Y")},
    {"FlagBlank", ":vapflg", [](ExampleEvent& e) { e.settings.vapflg = ' '; },
     keyed(":vapflg", " ")},
    {"FlagAnyCharacter", ":iceflg", [](ExampleEvent& e) { e.settings.iceflg = 'x'; },
     keyed(":iceflg", "x")},
    {"DisaggregateZero", ":disaggregate", as_documented, keyed(":disaggregate", " 0.00")},
    {"DisaggregateTwoAndAHalf", ":disaggregate",
     [](ExampleEvent& e) { e.settings.disaggregate = 2.5f; }, keyed(":disaggregate", " 2.50")},
    {"DisaggregateNegative", ":disaggregate",
     [](ExampleEvent& e) { e.settings.disaggregate = -1.5f; }, keyed(":disaggregate", "-1.50")},
    {"DisaggregateHundredIsAsterisks", ":disaggregate",
     [](ExampleEvent& e) { e.settings.disaggregate = 100.0f; }, keyed(":disaggregate", "*****")},
    {"DisaggregateMinusTenIsAsterisks", ":disaggregate",
     [](ExampleEvent& e) { e.settings.disaggregate = -10.0f; }, keyed(":disaggregate", "*****")},
    {"HoursOfALeapYear", ":hoursraindata", [](ExampleEvent& e) { e.EVTHOURS = 8784; },
     keyed(":hoursraindata", " 8784")},
    {"FlowHours", ":hoursflowdata", as_documented, keyed(":hoursflowdata", "  744")},
    {"ReportingStepNegative", ":deltat_report",
     [](ExampleEvent& e) { e.settings.deltat_report = -5; }, keyed(":deltat_report", "   -5")},
    {"ReportingStepTooWideIsAsterisks", ":deltat_report",
     [](ExampleEvent& e) { e.settings.deltat_report = 100000; }, keyed(":deltat_report", "*****")},
    {"SlotPaddedToSixty", ":basinfilename", as_documented,
     keyed(":basinfilename", padded("basin\\gr10k_shd.r2c", 30))},
    {"SlotCutAfterThirty", ":parfilename",
     [](ExampleEvent& e) {
       // A 36-character name, "basin\" plus 30 characters, is padded to kNameLength; the record
       // keeps only its first 30 characters.
       slot(e.names, 2) = padded("basin\\abcdefghijklmnopqrstuvwxyz0123", kNameLength);
     },
     keyed(":parfilename", "basin\\abcdefghijklmnopqrstuvwx")},
    {"ComposedNameWithLongSuffix", ":pointsoilmoisture", as_documented,
     keyed(":pointsoilmoisture", "moist\\20150101_psm.pt2")},
    {"ComposedNameWithShortSuffix", ":radarfile", as_documented,
     keyed(":radarfile", "raduc\\20150101.rad")},
    {"LongerEventNameIsCut", ":griddedleakage", [](ExampleEvent& e) { e.EVTNAME = "201501019"; },
     keyed(":griddedleakage", "lkage\\20150101_lkg.r2c")},
    {"EmptyName", ":pointnetradiation", as_documented, padded(":pointnetradiation", 36)},
    {"Empty", "", as_documented, ""},
    {"EventsToFollow", ":noeventstofollow", as_documented, ":noeventstofollow                 00"},
    {"EndOfFile", "eof", as_documented, "eof"},
};

INSTANTIATE_TEST_SUITE_P(EachKind, EventRecord, testing::ValuesIn(kRecordCases), CaseName());

struct ShortTextCase {
  const char* text;
  const char* keyword;  // of the first record that uses the text
  void (*shorten)(ExampleEvent&);
};

class EventRecordShortText : public testing::TestWithParam<ShortTextCase> {};

TEST_P(EventRecordShortText, StopsTheRunNamingTheText) {
  const ShortTextCase& c = GetParam();
  ExampleEvent event;
  c.shorten(event);
  // first_use is the number of the first record that reads the text. The record just before it
  // must build without ending, so a short text is refused only where it is used.
  const std::size_t first_use = ExampleEvent::number_of(c.keyword);
  EXPECT_FALSE(ending_of([&] { event.record(first_use - 1); }).has_value());
  const auto ending = ending_of([&] { event.record(first_use); });
  ASSERT_TRUE(ending.has_value());
  EXPECT_EQ(ending->status(), 408);
  const std::string line = ending->what();
  EXPECT_NE(line.find("check 19"), std::string::npos) << line;
  // Blanks on both sides make the text's name match as a whole word in the message.
  EXPECT_NE(line.find(std::string(" ") + c.text + " "), std::string::npos) << line;
}

// YY1 loses one of its four characters, MM1 and HH1 one of their two, and EVTNAME one of its
// eight, while DD1 is emptied. The name generator names each test after the text.
INSTANTIATE_TEST_SUITE_P(
    DateTextsAndEventName, EventRecordShortText,
    testing::Values(ShortTextCase{"YY1", ":year", [](ExampleEvent& e) { e.YY1 = "201"; }},
                    ShortTextCase{"MM1", ":month", [](ExampleEvent& e) { e.MM1 = "1"; }},
                    ShortTextCase{"DD1", ":day", [](ExampleEvent& e) { e.DD1 = ""; }},
                    ShortTextCase{"HH1", ":hour", [](ExampleEvent& e) { e.HH1 = "0"; }},
                    ShortTextCase{"EVTNAME", ":pointsoilmoisture",
                                  [](ExampleEvent& e) { e.EVTNAME = "2015010"; }}),
    [](const testing::TestParamInfo<ShortTextCase>& test) { return test.param.text; });

}  // namespace
}  // namespace quarnell::tests
