// The command line: --help and --version print and touch no file, any other argument is
// refused, and with none the tool runs its dialogue as it always has.
#include <gtest/gtest.h>

#include "tests/e2e/documented_run.h"
#include "tests/e2e/harness.h"
#include "tests/support/case_name.h"

namespace quarnell::tests::e2e {
namespace {

// Whatever the answers waiting on standard input, nothing is asked and no file is made.
const std::string kAnswers = plain_series(1).text();

struct ArgumentCase {
  const char* name;
  const char* argument;
  int status;
  const char* out_begins;  // the whole of it for all but --help
  const char* err;
};

class CommandLine : public testing::TestWithParam<ArgumentCase> {};

TEST_P(CommandLine, PrintsOrRefusesAndTouchesNoFile) {
  const ArgumentCase& c = GetParam();
  const Outcome run = run_tool_with(c.argument, kAnswers, event_folder());
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out.rfind(c.out_begins, 0), 0u) << run.out;
  if (std::string(c.argument) != "--help") {
    EXPECT_EQ(run.out, c.out_begins);
  }
  EXPECT_EQ(run.err, c.err);
  EXPECT_TRUE(run.after.files.empty());
  EXPECT_EQ(run.after.directories, std::vector<std::string>{"event"});
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    testing::Values(
        ArgumentCase{"Help", "--help", 0, "Usage: quarnell [--help | --version]\r\n", ""},
        ArgumentCase{"Version", "--version", 0, "quarnell 9.9a\r\n", ""},
        ArgumentCase{"Unknown", "--verbose", 2, "",
                     "quarnell: unexpected argument '--verbose'; quarnell --help tells how to use "
                     "it\r\n"}),
    CaseName());

TEST(NoArgument, TheDocumentedSessionIsUnchanged) {
  const Transcript& session = documented_session();
  const Outcome run = run_tool_with("", session.input, event_folder());
  EXPECT_EQ(run.out, session.out);
  EXPECT_EQ(run.err, session.err);
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace quarnell::tests::e2e
