// Standard input as the operating system hands it over: a read that fails is failure 39 and
// ends the run at once; input left non-blocking by the program that started the tool is
// waited for, not taken for its end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/e2e/harness.h"

namespace quarnell::tests::e2e {
namespace {

const std::string kAnswers = plain_series(2).text();

// A folder opens for reading, but every read of it is refused (EISDIR).
TEST(StandardInput, AReadThatFailsIsFailure39AndTheFilesStay) {
  if (runs_windows_build()) GTEST_SKIP() << "a POSIX descriptor that cannot be read";
  RunControl folder_as_input;
  folder_as_input.in_child = [] {
    const int folder = ::open("event", O_RDONLY | O_DIRECTORY);
    ::dup2(folder, STDIN_FILENO);
    ::close(folder);
  };
  const Outcome run = run_tool_controlled("", event_folder(), folder_as_input);
  EXPECT_EQ(run.status, 39);
  EXPECT_EQ(run.err, "failure 39: a record cannot be read: standard input\r\n");
  // The banner, the warnings and the first question were shown before the read.
  EXPECT_NE(run.out.find(" Enter the no of events to create:\r\n"), std::string::npos);
  EXPECT_EQ(run.after.files, (Files{{"evt_info.txt", ""}}));
}

// The answers arrive a second after the tool first asks, through a pipe left non-blocking:
// its reads find nothing yet (EAGAIN), which is not the end of the input. The tool waits for
// them in the system, asleep, not asking again and again at a full core.
TEST(StandardInput, ANonBlockingPipeIsWaitedForAsleep) {
  if (runs_windows_build()) GTEST_SKIP() << "a POSIX descriptor flag";
  const Outcome expected = run_tool(kAnswers, event_folder());
  ASSERT_EQ(expected.status, 0) << expected.err;
  RunControl late_non_blocking;
  late_non_blocking.in_child = [] {
    ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
  };
  late_non_blocking.input_delay = std::chrono::milliseconds(1000);
  const Outcome run = run_tool_controlled(kAnswers, event_folder(), late_non_blocking);
  EXPECT_LT(run.cpu_time.count(), 400) << "milliseconds of CPU time in the second it waited";
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "Normal ending\r\n");
  EXPECT_EQ(run.out, expected.out);
  EXPECT_EQ(run.after.files, expected.after.files);
}

}  // namespace
}  // namespace quarnell::tests::e2e
