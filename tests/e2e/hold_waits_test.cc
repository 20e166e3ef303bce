// The Windows build's waits for files that another program holds: they are met again and
// again in one run, each waited out, and an interrupt during one ends the run at once. The
// holds come from the holder program (held_files.h); POSIX has no such holds.
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/e2e/held_files.h"
#include "tests/support/case_name.h"
#include "tests/support/whole_records.h"

namespace quarnell::tests::e2e {
namespace {

using std::chrono::milliseconds;

#define SKIP_UNLESS_FILES_CAN_BE_HELD()                                       \
  if (!runs_windows_build()) GTEST_SKIP() << "no program holds a POSIX file"; \
  if (!files_can_be_held()) FAIL() << kNoFileHolder

// Each event file of a rerun is held as the tool reaches it, and let go a while after: every
// opening of an event file meets a hold and waits it out, and the run ends as an undisturbed
// rerun does, no sooner than the last hold ends.
TEST(RepeatedHolds, EachEventFileOfARerunIsWaitedFor) {
  SKIP_UNLESS_FILES_CAN_BE_HELD();
  constexpr int kEvents = 5;
  constexpr milliseconds kInterval{200};  // between lettings go, within a wait's second
  const Answers answers = plain_series(kEvents);
  Tree earlier = event_folder();
  earlier.files = run_tool(answers.text(), event_folder()).after.files;
  const Outcome undisturbed = run_tool(answers.text(), earlier);
  ASSERT_EQ(undisturbed.status, 0) << undisturbed.err;

  std::vector<std::string> event_files;
  for (int month = 1; month <= kEvents; ++month) {
    event_files.push_back("event\\20150" + std::to_string(month) + "01.evt");
  }
  std::optional<HeldFiles> held;
  RunControl control;
  const std::string before_the_files = act_at(
      answers, kAfterTheSecondPause,
      [&](const std::string& directory) {
        held.emplace(directory, "none", std::to_string(kInterval.count()), event_files);
      },
      control);
  const Outcome run = run_tool_controlled(before_the_files, earlier, control);
  ASSERT_TRUE(held) << run.err;
  const std::string holder_said = held->release();

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "Normal ending\r\n");
  EXPECT_EQ(run.out, undisturbed.out);
  EXPECT_EQ(run.after.files, undisturbed.after.files);
  std::string released;
  for (const std::string& file : event_files) released += "released " + file + "\n";
  EXPECT_EQ(holder_said, released);
  EXPECT_GE(milliseconds_between(held->taken(), run.exited), kInterval.count() * kEvents);
}

struct WaitCut {
  const char* name;
  std::vector<std::string> held;  // held for good against reading, before the run's openings
  Stage stage;                    // where the holds are taken
  const char* shown_last;         // the last output before the wait, where an interrupt leaves it
  std::size_t events_made;        // whole and listed when the interrupt comes
};

void PrintTo(const WaitCut& cut, std::ostream* out) { *out << cut.name; }

const WaitCut kWaitCuts[] = {
    // The events list's wait, then temp0.fls's, in the opening steps of the run.
    {"InTheOpeningSteps",
     {"event\\events_to_follow.txt", "temp0.fls"},
     kAtTheStart,
     "radar files work\r\n",
     0},
    // The second event file's wait, the first event made.
    {"AtALaterEventFile", {"event\\20150201.evt"}, kAfterTheSecondPause, "... created\r\n", 1},
};

// Three one-month events with the cut's files held for good; Ctrl-C, when asked for, half a
// second into the waits, at `sent`.
Outcome run_held(const WaitCut& cut, std::optional<std::chrono::steady_clock::time_point>* sent) {
  const Answers answers = plain_series(3);
  std::optional<HeldFiles> held;
  const auto hold = [&](const std::string& directory) {
    held.emplace(directory, "none", "forever", cut.held);
  };
  RunControl control;
  const std::string input = act_at(answers, cut.stage, hold, control);
  if (sent != nullptr) {
    control.watch = [&](int pid, const std::string&) {
      if (*sent || !held || std::chrono::steady_clock::now() - held->taken() < milliseconds(500)) {
        return;
      }
      ::kill(pid, SIGINT);
      *sent = std::chrono::steady_clock::now();
    };
  }
  return run_tool_controlled(input, event_folder(), control);
}

class InterruptDuringAWait : public testing::TestWithParam<WaitCut> {};

// Ctrl-C half a second into the waits ends the run within 0.3 s, with its own line and
// status, not with the failure the waits lead to without it: nothing of that failure shows,
// and every file stands as the waits found it.
TEST_P(InterruptDuringAWait, EndsTheRunAtOnceWithItsOwnLine) {
  SKIP_UNLESS_FILES_CAN_BE_HELD();
  const WaitCut& cut = GetParam();
  const Outcome waited_out = run_held(cut, nullptr);
  ASSERT_NE(waited_out.status, 0) << "the holds did not end the run";
  std::optional<std::chrono::steady_clock::time_point> sent;
  const Outcome run = run_held(cut, &sent);

  ASSERT_TRUE(sent) << run.err;
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_EQ(run.err, "run stopped by control-C\r\n");
  EXPECT_LE(milliseconds_between(*sent, run.exited), 300);
  EXPECT_EQ(run.out, through(waited_out.out, cut.shown_last, 1));
  EXPECT_EQ(run.after.files, waited_out.after.files);
  EXPECT_EQ(broken_records(run.after.files), "");
  EXPECT_EQ(listed_event_files(run.after.files).size(), cut.events_made);
  for (const std::string& file : cut.held) EXPECT_EQ(run.after.files.at(slashed(file)), "");
}

INSTANTIATE_TEST_SUITE_P(Waits, InterruptDuringAWait, testing::ValuesIn(kWaitCuts), CaseName());

}  // namespace
}  // namespace quarnell::tests::e2e
