// The Windows console control events, sent for real: control_event_launcher.exe starts
// quarnell.exe on a console of its own with its answers, waits for the first pause and sends
// the event with GenerateConsoleCtrlEvent. The tool ends with its line, its status and the
// files it had made, whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/answers.h"
#include "tests/support/files.h"
#include "tests/support/temp_directory.h"
#include "tests/windows/child_process.h"

namespace quarnell::tests {
namespace {

struct Launched {
  DWORD status = 0;
  std::string out;
  std::string err;
};

// Runs the launcher in the folder `run` of `directory` with `answers` on its standard input;
// its own input and output are files beside that folder.
Launched launch(const std::filesystem::path& directory, const std::string& event,
                const std::string& answers) {
  write_file(directory / "answers.launcher", answers);
  const std::string in = (directory / "answers.launcher").string();
  const std::string out = (directory / "out.launcher").string();
  const std::string err = (directory / "err.launcher").string();
  // A console of its own, without a window: the events sent there reach no one else.
  ChildProcess launcher(std::string("\"") + CONTROL_EVENT_LAUNCHER + "\" \"" + QUARNELL_EXE +
                            "\" " + event + " \"Hit enter to continue\"",
                        {inheritable_file(in, GENERIC_READ, OPEN_EXISTING),
                         inheritable_file(out, GENERIC_WRITE, CREATE_ALWAYS),
                         inheritable_file(err, GENERIC_WRITE, CREATE_ALWAYS)},
                        CREATE_NO_WINDOW, (directory / "run").string());
  Launched launched;
  launched.status = launcher.started() && launcher.wait() ? launcher.exit_status() : 126;
  launched.out = read_file(out);
  launched.err = read_file(err);
  return launched;
}

// Wine's version, or nothing on Windows itself.
std::string wine_version() {
  using Version = const char*(CDECL*)();
  const auto version = reinterpret_cast<Version>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
  return version != nullptr ? version() : "";
}

struct ControlEvent {
  const char* name;
  const char* event;  // as the launcher takes it
  DWORD status;
  const char* line;
};

class ControlEventAtAPause : public testing::TestWithParam<ControlEvent> {};

TEST_P(ControlEventAtAPause, EndsTheRunWithItsLineAndStatusAndWholeFiles) {
  TempDirectory directory;
  std::filesystem::create_directories(directory.path() / "run" / "event");
  // Up to the first pause; standard input stays open there.
  const Answers answers = plain_series(2);
  const Launched run =
      launch(directory.path(), GetParam().event, answers.first(kPlainAnswersBeforeBasin + 1));
  if (run.status == 125 && !wine_version().empty()) {
    // Found by trying: wine answers GenerateConsoleCtrlEvent for CTRL_BREAK_EVENT with an
    // error, whatever the group, while it delivers CTRL_C_EVENT.
    GTEST_SKIP() << "wine " << wine_version() << " cannot send the event, so it runs on a "
                 << "real Windows machine only: " << run.err;
  }
  ASSERT_NE(run.status, 125u) << run.err;
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_EQ(run.err, GetParam().line);
  const std::string pause = " Hit Ctrl C to abort\r\nHit enter to continue\n";
  ASSERT_GE(run.out.size(), pause.size());
  EXPECT_EQ(run.out.substr(run.out.size() - pause.size()), pause);
  const std::map<std::string, std::string> files = files_below(directory.path() / "run");
  EXPECT_EQ(files.size(), 6u);
  EXPECT_EQ(files.at("evt_info.txt"), "");
  EXPECT_EQ(files.at("event/events_to_follow.txt"), "");
  EXPECT_EQ(files.at("temp0.fls"), "2015010100\r\n");
  EXPECT_EQ(files.at("temp1.fls"), "2015 01 01 00\r\n");
  EXPECT_EQ(files.at("temp2.fls"), "20150101\r\n");
  const std::string& temp3 = files.at("temp3.fls");
  EXPECT_EQ(temp3.substr(temp3.size() - 20), "event\\20150101.evt\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Events, ControlEventAtAPause,
    testing::Values(ControlEvent{"ControlC", "c", 130, "run stopped by control-C\r\n"},
                    ControlEvent{"ControlBreak", "break", 1, "run stopped by control-BREAK\r\n"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quarnell::tests
