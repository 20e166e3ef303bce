// The Windows platform layer against the real system: open failures, the read-only fallback
// and the standard handles.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/memory_records.h"
#include "tests/support/temp_directory.h"
#include "text_io/ending.h"
#include "text_io/platform/platform.h"
#include "text_io/platform/win32_testable.h"
#include "text_io/text_files.h"

namespace quarnell::tests {
namespace {

// The path of a file in the folder, as the system's calls take it.
std::string in(const TempDirectory& directory, const std::string& name) {
  return (directory.path() / name).string();
}

int open_status(const TempDirectory& directory, const std::string& name) {
  RootedFileSystem file_system(directory.path());
  const OpenedFile opened = file_system.open(name);
  return opened.file ? 0 : opened.failure;
}

// Points a standard handle at a file for the life of the object.
class RedirectedHandle {
 public:
  RedirectedHandle(DWORD which, const std::string& path)
      : which_(which), previous_(GetStdHandle(which)) {
    file_ = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    SetStdHandle(which_, file_);
  }
  ~RedirectedHandle() {
    SetStdHandle(which_, previous_);
    CloseHandle(file_);
  }
  RedirectedHandle(const RedirectedHandle&) = delete;
  RedirectedHandle& operator=(const RedirectedHandle&) = delete;

  std::uint64_t position() const {
    LARGE_INTEGER here{};
    SetFilePointerEx(file_, LARGE_INTEGER{}, &here, FILE_CURRENT);
    return static_cast<std::uint64_t>(here.QuadPart);
  }

 private:
  DWORD which_;
  HANDLE previous_;
  HANDLE file_;
};

// The file holds the record "old": it can be read, and a write is failure 47.
void expect_opened_for_reading_only(const TempDirectory& directory, const std::string& name) {
  RootedFileSystem file_system(directory.path());
  TextFiles files(file_system);
  ASSERT_EQ(files.open(Channel::kScratch, name, OnOpenFailure::kReturnStatus), 0);
  EXPECT_EQ(files.on(Channel::kScratch).read_record(), "old");
  files.on(Channel::kScratch).rewind();
  try {
    write_record(files.on(Channel::kScratch), "new");
    ADD_FAILURE() << "the write was not refused";
  } catch (const RunEnded& ending) {
    EXPECT_EQ(ending.status(), failure::kReadOnly);
  }
}

// Which refusals of an opening are waited for, as Windows reports each: another program's
// hold passes, a read-only file, a folder, a missing file or an invalid name does not. A file
// that is being deleted while another program still has it open (delete pending) refuses the
// opening with access denied, and the look at its attributes too, as it must open the file,
// while its folder still lists it; wine cannot make such a file. A file in a folder that the
// user cannot enter is refused the same way, but no listing shows it.
TEST(Win32Holds, WhichRefusalsAreWaitedFor) {
  const struct {
    const char* what;
    DWORD open_error;
    DWORD attributes;
    DWORD attributes_error;
    bool listed;
    bool waited;
  } cases[] = {
      {"held without sharing", ERROR_SHARING_VIOLATION, FILE_ATTRIBUTE_ARCHIVE, 0, true, true},
      {"a locked range", ERROR_LOCK_VIOLATION, FILE_ATTRIBUTE_ARCHIVE, 0, true, true},
      {"a plain file refused, as a scanner does", ERROR_ACCESS_DENIED, FILE_ATTRIBUTE_ARCHIVE, 0,
       true, true},
      {"being deleted", ERROR_ACCESS_DENIED, INVALID_FILE_ATTRIBUTES, ERROR_ACCESS_DENIED, true,
       true},
      {"in a folder the user cannot enter", ERROR_ACCESS_DENIED, INVALID_FILE_ATTRIBUTES,
       ERROR_ACCESS_DENIED, false, false},
      {"read-only", ERROR_ACCESS_DENIED, FILE_ATTRIBUTE_READONLY, 0, true, false},
      {"a folder", ERROR_ACCESS_DENIED, FILE_ATTRIBUTE_DIRECTORY, 0, true, false},
      {"missing, in a folder that takes no new file", ERROR_ACCESS_DENIED, INVALID_FILE_ATTRIBUTES,
       ERROR_FILE_NOT_FOUND, false, false},
      {"a folder on its path missing", ERROR_PATH_NOT_FOUND, INVALID_FILE_ATTRIBUTES,
       ERROR_PATH_NOT_FOUND, false, false},
      {"an invalid name", ERROR_INVALID_NAME, INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME, false,
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::refused_by_a_passing_hold(c.open_error, c.attributes, c.attributes_error,
                                                  c.listed),
              c.waited)
        << c.what;
  }
}

// A read of standard input that gave no byte, which wine cannot give every way: a console read
// that Ctrl-C cut short is made again, whether it failed or succeeded with nothing read; the end
// of a pipe or a console is the end of the input; a pipe left non-blocking is asked again.
TEST(Win32InputRead, WithoutAByteMeansWhatItsErrorSays) {
  using Next = platform::InputAfterNoByte;
  const struct {
    const char* what;
    bool succeeded;
    DWORD error;
    bool console;
    Next next;
  } cases[] = {
      {"a console read cut short by Ctrl-C", false, ERROR_OPERATION_ABORTED, true,
       Next::kReadAgain},
      {"a console read cut short, reported as nothing read", true, ERROR_OPERATION_ABORTED, true,
       Next::kReadAgain},
      {"the end of a console's input (Ctrl-Z)", true, ERROR_SUCCESS, true, Next::kEnd},
      {"the end of a pipe", true, ERROR_SUCCESS, false, Next::kEnd},
      {"a pipe whose writer has gone", false, ERROR_BROKEN_PIPE, false, Next::kEnd},
      {"the end of a file", false, ERROR_HANDLE_EOF, false, Next::kEnd},
      {"a pipe left non-blocking, not yet written", false, ERROR_NO_DATA, false,
       Next::kReadAgainLater},
      {"an aborted read of a pipe", false, ERROR_OPERATION_ABORTED, false, Next::kFailed},
      {"a read refused", false, ERROR_ACCESS_DENIED, true, Next::kFailed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::input_after_no_byte(c.succeeded, c.error, c.console), c.next) << c.what;
  }
}

struct ControlEventCase {
  const char* name;
  DWORD event;
  int status;
  const char* line;
};

class Win32ControlEvent : public testing::TestWithParam<ControlEventCase> {};

// The events that wine cannot send (the closing of the console window; Ctrl-Break, which no key
// of a terminal gives and GenerateConsoleCtrlEvent refuses there), given to the control handler
// apart from the system: each ends a wait for a file held for good at once, and the run, where
// the run lets it through, with its own line and status.
TEST_P(Win32ControlEvent, EndsAWaitAndThenTheRunWithItsLineAndStatus) {
  TempDirectory directory;
  const std::string held_path = in(directory, "temp3.fls");
  const DWORD event = GetParam().event;
  EXPECT_EXIT(
      {
        const HANDLE held = CreateFileA(held_path.c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE) std::_Exit(97);
        platform::install_interrupt_handlers();
        const std::unique_ptr<Console> console = platform::make_console();
        const std::unique_ptr<FileSystem> file_system = platform::make_file_system();
        std::thread([event] {
          Sleep(200);
          platform::end_run_for_console_event(event);
        }).detach();
        const ULONGLONG started = GetTickCount64();
        file_system->open(held_path);                          // would wait a second, and fail
        if (GetTickCount64() - started > 500) std::_Exit(98);  // the wait went on
        console->settle();  // where the run lets an interrupt through
        std::_Exit(99);
      },
      testing::ExitedWithCode(GetParam().status), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Events, Win32ControlEvent,
                         testing::Values(ControlEventCase{"WindowClosed", CTRL_CLOSE_EVENT, 2,
                                                          "run stopped by window-CLOSE"},
                                         ControlEventCase{"ControlBreak", CTRL_BREAK_EVENT, 1,
                                                          "run stopped by control-BREAK"}),
                         CaseName());

TEST(Win32Open, FailuresByCause) {
  TempDirectory directory;
  CreateDirectoryA(in(directory, "event").c_str(), nullptr);
  const struct {
    std::string path;
    int failure;
  } cases[] = {
      {"missing\\20150101.evt", failure::kNotFound},
      {"a<b>", failure::kInvalidName},
      {"event\\a|b.evt", failure::kInvalidName},
      {std::string(300, 'x') + ".evt", failure::kInvalidName},  // longer than a name can be
      {"event", failure::kAccessRefused},                       // a directory is not a file
      {"event\\20150101.evt", 0},
  };
  for (const auto& c : cases) {
    const DWORD started = GetTickCount();
    EXPECT_EQ(open_status(directory, c.path), c.failure) << c.path;
    // None of these passes by waiting, as another program's hold would.
    EXPECT_LT(GetTickCount() - started, 500u) << c.path;
  }
}

TEST(Win32Open, FileHeldEvenAgainstReadingIsFailure30) {
  TempDirectory directory;
  const HANDLE held = CreateFileA(in(directory, "temp0.fls").c_str(), GENERIC_READ | GENERIC_WRITE,
                                  0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(open_status(directory, "temp0.fls"), failure::kCannotOpen);
  CloseHandle(held);
}

TEST(Win32Open, ReadOnlyFileOpensForReadingAndRefusesWrites) {
  TempDirectory directory;
  const std::string kept = in(directory, "kept.txt");
  write_file(kept, "old\r\n");
  ASSERT_TRUE(SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_READONLY));
  const DWORD started = GetTickCount();
  expect_opened_for_reading_only(directory, "kept.txt");
  EXPECT_LT(GetTickCount() - started, 500u) << "a read-only file is not waited for";
  EXPECT_EQ(read_file(kept), "old\r\n");
  SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that it can be removed
}

TEST(Win32Open, FileHeldAgainstWritingOpensForReading) {
  TempDirectory directory;
  const std::string kept = in(directory, "kept.txt");
  write_file(kept, "old\r\n");
  const HANDLE held = CreateFileA(kept.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  expect_opened_for_reading_only(directory, "kept.txt");
  CloseHandle(held);
  EXPECT_EQ(read_file(kept), "old\r\n");
}

TEST(Win32Console, OutputBytesReachTheHandleUnchanged) {
  TempDirectory directory;
  {
    const RedirectedHandle out(STD_OUTPUT_HANDLE, in(directory, "out.txt"));
    const RedirectedHandle err(STD_ERROR_HANDLE, in(directory, "err.txt"));
    const std::unique_ptr<Console> console = platform::make_console();
    EXPECT_TRUE(console->write_out(" line\r\n"));
    EXPECT_TRUE(console->write_out("Hit enter to continue\n"));
    console->write_err("Normal ending\r\n");
  }
  EXPECT_EQ(read_file(in(directory, "out.txt")), " line\r\nHit enter to continue\n");
  EXPECT_EQ(read_file(in(directory, "err.txt")), "Normal ending\r\n");
}

TEST(Win32Console, LinesAreReadWithoutReadingAhead) {
  TempDirectory directory;
  write_file(in(directory, "in.txt"), "12\r\n\nlast");
  const RedirectedHandle input(STD_INPUT_HANDLE, in(directory, "in.txt"));
  const std::unique_ptr<Console> console = platform::make_console();
  EXPECT_EQ(console->read_line(), "12");
  EXPECT_EQ(input.position(), 4u);  // the rest stays for a command run at a pause
  EXPECT_EQ(console->read_line(), "");
  EXPECT_EQ(console->read_line(), "last");
  EXPECT_EQ(console->read_line(), std::nullopt);
}

// A handle that refuses reading: the read is failure 39, not the end of the input.
TEST(Win32Console, AReadThatFailsIsFailure39) {
  TempDirectory directory;
  const HANDLE write_only = CreateFileA(in(directory, "in.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(write_only, INVALID_HANDLE_VALUE);
  const HANDLE previous = GetStdHandle(STD_INPUT_HANDLE);
  SetStdHandle(STD_INPUT_HANDLE, write_only);
  const std::unique_ptr<Console> console = platform::make_console();
  const std::optional<RunEnded> ending = ending_of([&] { console->read_line(); });
  SetStdHandle(STD_INPUT_HANDLE, previous);
  CloseHandle(write_only);
  ASSERT_TRUE(ending);
  EXPECT_STREQ(ending->what(), "failure 39: a record cannot be read: standard input");
}

TEST(Win32Console, CommandRunsThroughCmdAndIsWaitedFor) {
  TempDirectory directory;
  const std::unique_ptr<Console> console = platform::make_console();
  console->run_command("echo ran> \"" + in(directory, "ran.txt") + "\"");
  EXPECT_EQ(read_file(in(directory, "ran.txt")), "ran\r\n");
}

}  // namespace
}  // namespace quarnell::tests
