// The check that every ending leaves whole records reports what it finds, whatever the files
// hold: a command at a pause may leave anything in the events list.
#include "tests/support/whole_records.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/event_records.h"

namespace quarnell::tests {
namespace {

struct ListCase {
  const char* name;
  std::string list;
  const char* reported;  // a part of the report; empty for none
};

class EventsListCheck : public testing::TestWithParam<ListCase> {};

TEST_P(EventsListCheck, ReportsEveryLineThatIsNoWholeListLine) {
  const ListCase& c = GetParam();
  const std::string report = broken_records({{"event/events_to_follow.txt", c.list}});
  if (std::string(c.reported).empty()) {
    EXPECT_EQ(report, "");
  } else {
    EXPECT_NE(report.find(c.reported), std::string::npos) << report;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EventsListCheck,
    testing::Values(
        ListCase{"Empty", "", ""},
        ListCase{"LongerThanALine", " event\\20150101.evt" + std::string(70, ' ') + "and more\r\n",
                 "holds a line"},
        ListCase{"HalfALine", " event\\2015", "ends in a half record"},
        ListCase{"NamesAMissingFile", list_line("event\\20150101.evt"), "is listed but missing"}),
    CaseName());

}  // namespace
}  // namespace quarnell::tests
