// How many system calls a long series makes per event, counted by strace: the difference
// between a run of 400 one-month events and one of 200, so that what a run makes once
// (start-up, the dialogue, the first event) drops out. A network share costs a round trip
// per call, and every opening is a moment in which another program may hold the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "tests/e2e/harness.h"

namespace quarnell::tests::e2e {
namespace {

// In a fresh folder: the three scratch files' writes, the event file's open, write and close,
// the events list's line and the console's. Over an earlier run each event file is cut after
// its records as well; its opening asks once, as the folder is known to hold files already.
constexpr int kMostCallsPerEventFresh = 8;
constexpr int kMostCallsPerEventRerun = 9;

struct Counted {
  Outcome outcome;
  long calls = 0;
};

// Runs the native binary under strace in a directory laid out as `before`.
Counted run_counted(int events, const Tree& before) {
  Traced traced = run_and_trace("-f", QUARNELL_BINARY, plain_series(events).text(), before);
  Counted counted{std::move(traced.outcome)};
  std::istringstream trace(traced.trace);
  for (std::string line; std::getline(trace, line);) {
    // Signals and the exit are shown, but are no calls.
    if (line.find("+++ ") == std::string::npos && line.find("--- ") == std::string::npos) {
      ++counted.calls;
    }
  }
  return counted;
}

class CallsPerEvent : public testing::TestWithParam<bool> {};

TEST_P(CallsPerEvent, InALongOneMonthSeriesAreEightFreshAndNineOverAnEarlierRun) {
  if (const auto why = why_calls_cannot_be_traced()) GTEST_SKIP() << *why;
  const bool rerun = GetParam();
  Tree before = event_folder();
  if (rerun) {
    const Outcome earlier = run_tool(plain_series(400).text(), event_folder());
    ASSERT_EQ(earlier.status, 0) << earlier.err;
    before.files = earlier.after.files;
  }
  const Counted shorter = run_counted(200, before);
  const Counted longer = run_counted(400, before);
  ASSERT_EQ(shorter.outcome.status, 0) << shorter.outcome.err;
  ASSERT_EQ(longer.outcome.status, 0) << longer.outcome.err;
  const double per_event = static_cast<double>(longer.calls - shorter.calls) / 200;
  std::cout << (rerun ? "over an earlier run: " : "fresh: ") << per_event
            << " system calls per event\n";
  EXPECT_LE(per_event, rerun ? kMostCallsPerEventRerun : kMostCallsPerEventFresh);
}

INSTANTIATE_TEST_SUITE_P(WorkingDirectory, CallsPerEvent, testing::Bool(),
                         [](const auto& test) { return test.param ? "Rerun" : "Fresh"; });

}  // namespace
}  // namespace quarnell::tests::e2e
