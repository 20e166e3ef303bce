/*
 * read_command_line turns the arguments after the program's name into one request. No arguments
 * means a run, a lone --help or --version asks for that text, and anything else is unexpected,
 * with the first argument not accepted kept as text. answer_request writes the version or help to
 * standard output and returns 0, or writes the refusal to standard error and returns 2. When
 * standard output refuses the write, it returns 38 with a failure line on standard error.
 */
#include "series/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/scripted_console.h"

namespace quarnell::tests {
namespace {

using Request = CommandLine::Request;

// unexpected is the argument expected back as not understood. It is empty unless the request is
// kUnexpected, and also when that argument is itself empty.
struct ArgumentsCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program's name
  Request request;
  const char* unexpected;
};

class CommandLineArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineArguments, AreReadAsARequest) {
  // argv starts with the program's name, as main receives it, so the tested arguments begin at
  // index 1.
  std::vector<const char*> argv = {"quarnell"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const CommandLine line = read_command_line(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.request, GetParam().request);
  EXPECT_EQ(line.unexpected, GetParam().unexpected);
}

// A known option counts only when alone: after --help, --version is the unexpected one. An unknown
// first argument is named even when a known one follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineArguments,
    testing::Values(
        ArgumentsCase{"None", {}, Request::kRun, ""},
        ArgumentsCase{"Help", {"--help"}, Request::kHelp, ""},
        ArgumentsCase{"Version", {"--version"}, Request::kVersion, ""},
        ArgumentsCase{"Unknown", {"-h"}, Request::kUnexpected, "-h"},
        ArgumentsCase{"Empty", {""}, Request::kUnexpected, ""},
        ArgumentsCase{"AnswerGivenAsArgument", {"2"}, Request::kUnexpected, "2"},
        ArgumentsCase{
            "SecondAfterAKnownOne", {"--help", "--version"}, Request::kUnexpected, "--version"},
        ArgumentsCase{
            "UnknownBeforeAKnownOne", {"--verbose", "--help"}, Request::kUnexpected, "--verbose"}),
    CaseName());

TEST(AnswerRequest, VersionHelpAndTheRefusal) {
  ScriptedConsole version("");
  EXPECT_EQ(answer_request(version, {Request::kVersion, ""}), 0);
  EXPECT_EQ(version.out, "quarnell 9.9a\r\n");
  EXPECT_EQ(version.err, "");

  ScriptedConsole help("");
  EXPECT_EQ(answer_request(help, {Request::kHelp, ""}), 0);
  // rfind from position 0 succeeds only at 0, so this checks that the help starts with the usage
  // line.
  EXPECT_EQ(help.out.rfind("Usage: quarnell [--help | --version]\r\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("man quarnell"), std::string::npos);
  EXPECT_NE(help.out.find("quarnell < answers.txt"), std::string::npos);
  EXPECT_EQ(help.err, "");

  ScriptedConsole refused("");
  EXPECT_EQ(answer_request(refused, {Request::kUnexpected, "-x"}), 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "quarnell: unexpected argument '-x'; quarnell --help tells how to use it\r\n");
}

TEST(AnswerRequest, OutputThatCannotBeWrittenIsFailure38) {
  ScriptedConsole full("");
  // An output limit of 0 refuses the first write, so the version line never reaches standard
  // output and the failure line goes to standard error instead.
  full.output_limit = 0;
  EXPECT_EQ(answer_request(full, {Request::kVersion, ""}), 38);
  EXPECT_EQ(full.err, "failure 38: a record cannot be written: standard output\r\n");
}

}  // namespace
}  // namespace quarnell::tests
