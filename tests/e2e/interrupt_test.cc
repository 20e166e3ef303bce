// Interrupts from the console (signals on POSIX) at a question, at a pause and in the middle
// of a long series: one line on standard error, the status of the interrupt, and every file
// as it stood, whole records only.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/reads_input.h"
#include "tests/support/case_name.h"
#include "tests/support/documented_names.h"
#include "tests/support/whole_records.h"

namespace quarnell::tests::e2e {
namespace {

struct Interrupt {
  int signal_number;
  const char* name;
  int status;
  const char* line;
};

const Interrupt kInterrupts[] = {
    {SIGINT, "ControlC", 130, "run stopped by control-C\r\n"},
    {SIGQUIT, "ControlBreak", 1, "run stopped by control-BREAK\r\n"},
    {SIGHUP, "WindowClosedHup", 2, "run stopped by window-CLOSE\r\n"},
    {SIGTERM, "WindowClosedTerm", 2, "run stopped by window-CLOSE\r\n"},
};

// Signals are how the console's events reach the POSIX build. Under the emulator SIGINT
// reaches the Windows build as Ctrl-C; Ctrl-Break and a closed console have no signal there.
#define SKIP_FOR_WINDOWS_BUILD()                                  \
  if (runs_windows_build() && GetParam().signal_number != SIGINT) \
  GTEST_SKIP() << "under the emulator only Ctrl-C has a signal"

// Sends the signal once standard output ends with `shown` and the tool waits for input.
RunControl interrupt_when_waiting(const std::string& shown, int signal_number, bool* sent) {
  RunControl control;
  control.hold_input = true;
  control.watch = [shown, signal_number, sent](int pid, const std::string& out) {
    if (*sent || !ends_with(out, shown) || !waits_for_input(pid)) {
      return;
    }
    ::kill(pid, signal_number);
    *sent = true;
  };
  return control;
}

// Two one-month events; standard input stays open after these answers.
const Answers kAnswers = plain_series(2);

class AtAQuestion : public testing::TestWithParam<Interrupt> {};

TEST_P(AtAQuestion, StopsWithTheFilesOpenedSoFar) {
  SKIP_FOR_WINDOWS_BUILD();
  bool sent = false;
  const Outcome run = run_tool_controlled(
      kAnswers.first(kAnswersBeforeStart + 1), event_folder(),
      interrupt_when_waiting(" Note: temperature data needed for this option\r\n",
                             GetParam().signal_number, &sent));
  ASSERT_TRUE(sent) << run.out;
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, GetParam().line);
  EXPECT_EQ(run.after.files, (Files{{"event/events_to_follow.txt", ""},
                                    {"evt_info.txt", ""},
                                    {"temp0.fls", "2015010100\r\n"},
                                    {"temp1.fls", "2015 01 01 00\r\n"},
                                    {"temp2.fls", "20150101\r\n"}}));
}

INSTANTIATE_TEST_SUITE_P(EachInterrupt, AtAQuestion, testing::ValuesIn(kInterrupts), CaseName());

class AtAPause : public testing::TestWithParam<Interrupt> {};

TEST_P(AtAPause, StopsBeforeTheFirstEventFile) {
  SKIP_FOR_WINDOWS_BUILD();
  bool sent = false;
  const Outcome run =
      run_tool_controlled(kAnswers.first(kPlainAnswersBeforeBasin + 1), event_folder(),
                          interrupt_when_waiting(kPauseShown, GetParam().signal_number, &sent));
  ASSERT_TRUE(sent) << run.out;
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, GetParam().line);
  EXPECT_EQ(records_of(run.after.files.at("temp3.fls")).size(), documented_temp3_records().size());
  EXPECT_EQ(run.after.files.count("event/20150101.evt"), 0u);
  EXPECT_EQ(run.after.files.at("event/events_to_follow.txt"), "");
  EXPECT_EQ(broken_records(run.after.files), "");
}

INSTANTIATE_TEST_SUITE_P(EachInterrupt, AtAPause, testing::ValuesIn(kInterrupts), CaseName());

class InALongSeries : public testing::TestWithParam<Interrupt> {};

// Thousands of one-month events, interrupted once some have been made. Wherever the signal
// lands, the files stand as they did at the end of an event: every event file on disk whole
// and listed, and the scratch files those of the last one listed.
TEST_P(InALongSeries, LeavesTheFilesAsTheyStoodAtTheEndOfAnEvent) {
  SKIP_FOR_WINDOWS_BUILD();
  constexpr std::size_t kMadeFirst = 40;
  RunControl control;
  bool sent = false;
  const int signal_number = GetParam().signal_number;
  control.watch = [&sent, signal_number](int pid, const std::string& out) {
    if (sent || count_of(out, "... created") < kMadeFirst) return;
    ::kill(pid, signal_number);
    sent = true;
  };
  const Outcome run = run_tool_controlled(plain_series(5000).text(), event_folder(), control);
  ASSERT_TRUE(sent) << run.err;
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, GetParam().line);
  EXPECT_EQ(broken_records(run.after.files), "");

  const std::vector<std::string> listed = listed_event_files(run.after.files);
  ASSERT_GE(listed.size(), kMadeFirst);
  std::size_t event_files = 0;
  for (const auto& [path, bytes] : run.after.files) {
    if (is_event_file(path)) ++event_files;
  }
  EXPECT_EQ(event_files, listed.size());
  const std::string name = listed.back().substr(6, 8);  // event/YYYYMMDD.evt
  EXPECT_EQ(run.after.files.at("temp5.fls"), name + "\r\n");
  EXPECT_EQ(run.after.files.at("temp1.fls"),
            name.substr(0, 4) + " " + name.substr(4, 2) + " " + name.substr(6, 2) + " 00\r\n");
  const std::vector<std::string> names = records_of(run.after.files.at("temp3.fls"));
  ASSERT_EQ(names.size(), documented_temp3_records().size());
  EXPECT_EQ(names.back(), "event\\" + name + ".evt");
  // The console line of the last event may have been cut short by the interrupt.
  const std::size_t created = count_of(run.out, "... created");
  EXPECT_TRUE(created == listed.size() || created + 1 == listed.size())
      << created << " created, " << listed.size() << " listed";
}

INSTANTIATE_TEST_SUITE_P(EachInterrupt, InALongSeries, testing::ValuesIn(kInterrupts), CaseName());

class BeforeTheHandlers : public testing::TestWithParam<Interrupt> {};

// The interrupt comes before the tool has its handlers: blocked and pending when it starts,
// as one that comes while the handlers go in waits, held. It finds its handler all the same
// and ends the run where it is first let through, as the opening is about to be shown; it
// never kills the process without its line.
TEST_P(BeforeTheHandlers, WaitsForItsHandlerAndEndsTheRunAtTheFirstOutput) {
  if (runs_windows_build()) GTEST_SKIP() << "signals of the POSIX build";
  RunControl pending;
  const int signal_number = GetParam().signal_number;
  pending.in_child = [signal_number] {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, signal_number);
    ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
    ::raise(signal_number);
  };
  const Outcome run = run_tool_controlled(plain_series(2).text(), event_folder(), pending);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, GetParam().line);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.after.files, (Files{{"evt_info.txt", ""}}));
}

INSTANTIATE_TEST_SUITE_P(EachInterrupt, BeforeTheHandlers, testing::ValuesIn(kInterrupts),
                         CaseName());

}  // namespace
}  // namespace quarnell::tests::e2e
