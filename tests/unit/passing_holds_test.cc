// Waiting out another program's hold, apart from the system: the attempts are scripted and
// the pauses counted, so that the decision and its time are seen without a real hold.
#include "text_io/passing_holds.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_name.h"

namespace quarnell::tests {
namespace {

struct Script {
  const char* name;
  int succeeds_at;     // the attempt that is done, from 1; 0: none is
  bool held;           // whether a refusal is a hold
  int interrupted_at;  // the pause that an interrupt cuts short, from 1; 0: none
  bool done;           // expected: whether the attempt was done
  int attempts;        // expected
  unsigned waited;     // expected milliseconds of the pauses that ran out
};

const Script kScripts[] = {
    {"DoneAtOnce", 1, true, 0, true, 1, 0},
    {"HoldPassesWithinTheWaits", 4, true, 0, true, 4, 5 + 10 + 20},
    // About a second, then the refusal counts.
    {"HoldOutlastsTheWaits", 0, true, 0, false, 10, 1000},
    {"RefusalThatIsNoHold", 0, false, 0, false, 1, 0},
    // Nothing more is tried once the interrupt has come.
    {"InterruptDuringTheWaits", 0, true, 3, false, 3, 5 + 10},
};

class WaitingOutHolds : public testing::TestWithParam<Script> {};

TEST_P(WaitingOutHolds, TriesAgainWhileAHoldRefusesAndAnInterruptEndsTheWaiting) {
  const Script& script = GetParam();
  int attempts = 0;
  int pauses = 0;
  unsigned waited = 0;
  const bool done = waiting_out_holds([&] { return ++attempts == script.succeeds_at; },
                                      [&] { return script.held; },
                                      [&](unsigned milliseconds) {
                                        if (++pauses == script.interrupted_at) return false;
                                        waited += milliseconds;
                                        return true;
                                      });
  EXPECT_EQ(done, script.done);
  EXPECT_EQ(attempts, script.attempts);
  EXPECT_EQ(waited, script.waited);
}

INSTANTIATE_TEST_SUITE_P(Scripts, WaitingOutHolds, testing::ValuesIn(kScripts), CaseName());

TEST(HoldWaits, GrowAndComeToAboutASecond) {
  unsigned total = 0;
  unsigned previous = 0;
  for (const unsigned wait : kHoldWaitsMilliseconds) {
    EXPECT_GT(wait, previous);
    previous = wait;
    total += wait;
  }
  EXPECT_EQ(total, 1000u);
}

}  // namespace
}  // namespace quarnell::tests
