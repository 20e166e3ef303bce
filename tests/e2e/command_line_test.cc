// The command line: --help and --version print and touch no file, any other argument is
// refused, and with none the tool runs its dialogue as it always has.
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/transcript.h"

namespace quarnell::e2e {
namespace {

// Whatever the answers waiting on standard input, nothing is asked and no file is made.
const std::string kAnswers = "1\n1\n2015 01 01 00\nn\nn\nn\n1\nn\nn\nn\nn\nn\ngr10k\n\n\n";

void expect_nothing_touched(const Outcome& run) {
  EXPECT_TRUE(run.after.files.empty());
  EXPECT_EQ(run.after.directories, std::vector<std::string>{"event"});
}

TEST(CommandLine, HelpPrintsTheUsageAndExits) {
  const Outcome run = run_tool_with("--help", kAnswers, event_folder());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Usage: quarnell [--help | --version]\r\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("man quarnell"), std::string::npos);
  EXPECT_EQ(run.err, "");
  expect_nothing_touched(run);
}

TEST(CommandLine, VersionPrintsTheVersionAndExits) {
  const Outcome run = run_tool_with("--version", kAnswers, event_folder());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "quarnell 9.9a\r\n");
  EXPECT_EQ(run.err, "");
  expect_nothing_touched(run);
}

TEST(CommandLine, AnyOtherArgumentIsRefusedWithStatus2) {
  const Outcome run = run_tool_with("--verbose", kAnswers, event_folder());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "quarnell: unexpected argument '--verbose'; quarnell --help tells how to use it\r\n");
  expect_nothing_touched(run);
}

TEST(CommandLine, WithoutArgumentsTheDocumentedSessionIsUnchanged) {
  const Transcript session = read_transcript(read_file(data_path("console_transcript.txt")));
  const Outcome run = run_tool_with("", session.input, event_folder());
  EXPECT_EQ(run.out, session.out);
  EXPECT_EQ(run.err, session.err);
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace quarnell::e2e
