// Whole runs of the tool, compared byte for byte with the documented console session and
// event file.
#include <gtest/gtest.h>

#include "tests/e2e/documented_run.h"
#include "tests/e2e/harness.h"

namespace quarnell::tests::e2e {
namespace {

TEST(WholeRun, TwoYearlyEventsMatchTheDocumentedSession) {
  const Transcript& session = documented_session();
  const Outcome run = run_tool(session.input, event_folder());

  EXPECT_EQ(run.out, session.out);
  EXPECT_EQ(run.err, session.err);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.after.files.count("event/20150101.evt"), 1u);
  EXPECT_EQ(run.after.files.at("event/events_to_follow.txt"),
            list_line("event\\20150101.evt") + list_line("event\\20160101.evt"));
  EXPECT_EQ(run.after.files.at("evt_info.txt"), "");
  EXPECT_EQ(run.after.files.at("temp0.fls"), "2015010100\r\n");
  EXPECT_EQ(run.after.files.at("temp1.fls"), "2016 01 01 00\r\n");
  EXPECT_EQ(run.after.files.at("temp2.fls"), "20150101\r\n");
  EXPECT_EQ(run.after.files.at("temp5.fls"), "20160101\r\n");
  EXPECT_EQ(run.after.files.size(), 9u);  // two event files, the list, evt_info, five scratch
}

TEST(WholeRun, ExampleEventFile) {
  // One one-month event from 2015 01 01 00; snow melt and evaporation yes, all else no.
  const Outcome run = run_tool(Answers().text(), event_folder());

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.after.files.at("event/20150101.evt"), documented_event_file());
}

}  // namespace
}  // namespace quarnell::tests::e2e
