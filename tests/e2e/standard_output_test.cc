// Standard output that nobody reads any more, as when the tool's output is piped into
// `head -1`: the run ends with failure 38 naming it, whatever SIGPIPE's disposition was when
// the tool started. Its default would kill the process silently, which a script takes for
// neither a failure report nor a normal ending.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "tests/e2e/harness.h"
#include "tests/support/case_name.h"

namespace quarnell::tests::e2e {
namespace {

struct DispositionCase {
  const char* name;
  void (*handler)(int);
};

class ReaderGone : public testing::TestWithParam<DispositionCase> {};

TEST_P(ReaderGone, EndsTheRunWithFailure38) {
  RunControl control;
  const auto handler = GetParam().handler;
  control.in_child = [handler] {
    int ends[2];
    if (::pipe(ends) != 0) ::_exit(125);
    ::close(ends[0]);
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[1]);
    ::signal(SIGPIPE, handler);
  };
  const Outcome run = run_tool_controlled(plain_series(1).text(), event_folder(), control);

  EXPECT_EQ(run.status, 38);
  EXPECT_EQ(run.err, "failure 38: a record cannot be written: standard output\r\n");
  // The first output goes out before the first answer is read.
  EXPECT_EQ(run.after.files, (Files{{"evt_info.txt", ""}}));
}

INSTANTIATE_TEST_SUITE_P(SigpipeDispositions, ReaderGone,
                         testing::Values(DispositionCase{"Default", SIG_DFL},
                                         DispositionCase{"Ignored", SIG_IGN}),
                         CaseName());

}  // namespace
}  // namespace quarnell::tests::e2e
