#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "text_io/ending.h"
#include "text_io/interrupts.h"
#include "text_io/passing_holds.h"
#include "text_io/platform/platform.h"
#include "text_io/platform/win32_testable.h"

namespace quarnell::platform {
namespace {

// Held by the main thread while the run is busy. The control handler takes it for good
// before it ends the process, so that it waits for the next point where the run lets
// interrupts through: there every file's records have reached the system.
SRWLOCK busy_lock = SRWLOCK_INIT;
bool busy = false;  // whether the main thread holds the lock; the main thread's alone

// Set by the control handler as it starts, before it ends the process.
std::atomic<bool> interrupt_under_way{false};

// Signalled by the control handler as it starts: a wait for another program's hold ends at
// once, so that the run reaches the point where the interrupt ends it.
HANDLE interrupt_event() {
  static const HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  return event;
}

// Waits the time unless an interrupt comes first; false when one did.
bool pause_unless_interrupted(unsigned milliseconds) {
  return WaitForSingleObject(interrupt_event(), milliseconds) == WAIT_TIMEOUT;
}

// A console read cut short by Ctrl-C can return before the handler's thread has started.
constexpr DWORD kHandlerStartMilliseconds = 200;
// How often a pipe left non-blocking is asked again for input.
constexpr DWORD kInputPollMilliseconds = 10;

// The main thread stops here once the control handler has started: the process is ending.
void halt_if_interrupted() {
  while (interrupt_under_way) Sleep(INFINITE);
}

void hold_interrupts() {
  halt_if_interrupted();  // the handler goes first once it waits for the lock
  AcquireSRWLockExclusive(&busy_lock);
  busy = true;
}

// While it lives, an interrupt ends the run at once, one that came before it included: the
// main thread stops before it does anything more, and the handler ends the process.
class InterruptsLetThrough {
 public:
  InterruptsLetThrough() : was_busy_(busy) {
    if (!was_busy_) return;
    busy = false;
    ReleaseSRWLockExclusive(&busy_lock);
    halt_if_interrupted();
  }
  ~InterruptsLetThrough() {
    if (was_busy_) hold_interrupts();
  }
  InterruptsLetThrough(const InterruptsLetThrough&) = delete;
  InterruptsLetThrough& operator=(const InterruptsLetThrough&) = delete;

 private:
  bool was_busy_;
};

OVERLAPPED at_offset(std::uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

DWORD clamped(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

// Makes the attempt (true when done) again while another program's hold refuses it, as
// `held` says of the error; false, with the last error set, when the hold outlasts the waits
// or an interrupt ends them.
template <typename Attempt, typename Held>
bool done_despite_holds(Attempt attempt, Held held) {
  DWORD error = ERROR_SUCCESS;
  const bool done = waiting_out_holds(
      [&] {
        const bool succeeded = attempt();
        error = GetLastError();
        return succeeded;
      },
      [&] { return held(error); }, pause_unless_interrupted);
  SetLastError(error);
  return done;
}

// A write, read or cut of an open file refused for another program's hold: a locked range,
// or, for a cut, a view of the file that a scanner has mapped.
bool range_held(DWORD error) { return error == ERROR_LOCK_VIOLATION; }
bool cut_held(DWORD error) { return range_held(error) || error == ERROR_USER_MAPPED_FILE; }

class Win32File final : public File {
 public:
  explicit Win32File(HANDLE handle) : handle_(handle) {}
  ~Win32File() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Win32File(const Win32File&) = delete;
  Win32File& operator=(const Win32File&) = delete;

  std::size_t write_at(std::uint64_t offset, std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      DWORD written = 0;
      const auto write = [&] {
        OVERLAPPED position = at_offset(offset + done);
        return WriteFile(handle_, bytes.data() + done, clamped(bytes.size() - done), &written,
                         &position) != 0;
      };
      if (!done_despite_holds(write, range_held) || written == 0) break;
      done += written;
    }
    return done;
  }

  // One call, which on a network share is one round trip.
  bool truncate(std::uint64_t size) override {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return done_despite_holds(
        [&] {
          return SetFileInformationByHandle(handle_, FileEndOfFileInfo, &end, sizeof end) != 0;
        },
        cut_held);
  }

  bool read_at(std::uint64_t offset, char* buffer, std::size_t size, std::size_t* got) override {
    DWORD count = 0;
    const auto read = [&] {
      OVERLAPPED position = at_offset(offset);
      return ReadFile(handle_, buffer, clamped(size), &count, &position) != 0 ||
             GetLastError() == ERROR_HANDLE_EOF;
    };
    if (!done_despite_holds(read, range_held)) return false;
    *got = count;
    return true;
  }

  bool size(std::uint64_t* bytes) override {
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(handle_, &length)) return false;
    *bytes = static_cast<std::uint64_t>(length.QuadPart);
    return true;
  }

  bool close() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

HANDLE open_handle(const std::string& path, DWORD access) {
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether another program's passing hold refused the opening. Only when the file's attributes
// are refused too is its folder asked whether it lists the file: one being deleted is listed,
// one in a folder that the user cannot enter is not.
bool held_against_opening(const std::string& path, DWORD refusal) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  const DWORD attributes_error = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : 0;
  bool listed = false;
  if (attributes_error == ERROR_ACCESS_DENIED) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(path.c_str(), &found);
    listed = search != INVALID_HANDLE_VALUE;
    if (listed) FindClose(search);
  }
  return refused_by_a_passing_hold(refusal, attributes, attributes_error, listed);
}

// A read-only file, or one that another program holds open against writing but not reading.
bool writing_refused(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

class Win32FileSystem final : public FileSystem {
 public:
  OpenedFile open(const std::string& path) override {
    OpenedFile opened;
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_SUCCESS;
    const auto attempt = [&](DWORD access) {
      handle = open_handle(path, access);
      error = GetLastError();  // ERROR_ALREADY_EXISTS when it opened a file that was there
      return handle != INVALID_HANDLE_VALUE;
    };
    // A hold is waited out for reading and writing; only then is reading alone tried, once.
    done_despite_holds([&] { return attempt(GENERIC_READ | GENERIC_WRITE); },
                       [&](DWORD refusal) { return held_against_opening(path, refusal); });
    opened.created = handle != INVALID_HANDLE_VALUE && error != ERROR_ALREADY_EXISTS;
    if (handle == INVALID_HANDLE_VALUE && writing_refused(error)) {
      const DWORD refusal = error;
      // A missing file that could not be created keeps the first refusal.
      if (!attempt(GENERIC_READ) && error == ERROR_FILE_NOT_FOUND) error = refusal;
      opened.read_only = handle != INVALID_HANDLE_VALUE;
    }
    if (handle == INVALID_HANDLE_VALUE) {
      opened.failure = open_failure_for(error);
      opened.out_of_handles = error == ERROR_TOO_MANY_OPEN_FILES;
      return opened;
    }
    opened.file = std::make_unique<Win32File>(handle);
    return opened;
  }
};

// Writes the bytes as they are: a handle has no text mode that would turn LF into CR LF.
bool write_all(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), clamped(bytes.size()), &written, nullptr) ||
        written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

class Win32Console final : public Console {
 public:
  Win32Console()
      : input_(GetStdHandle(STD_INPUT_HANDLE)),
        output_(GetStdHandle(STD_OUTPUT_HANDLE)),
        error_(GetStdHandle(STD_ERROR_HANDLE)),
        input_is_console_(is_console(input_)) {}

  // One byte at a time: whatever follows the line stays in the input for later questions
  // and for a command run at a pause.
  std::optional<std::string> read_line() override {
    const InterruptsLetThrough waiting;
    return read_line_bytewise([this](char& c) { return read_input_byte(c); });
  }

  bool write_out(std::string_view bytes) override {
    const InterruptsLetThrough waiting;
    return write_all(output_, bytes);
  }

  void write_err(std::string_view bytes) override { write_all(error_, bytes); }

  void run_command(const std::string& command_line) override {
    const InterruptsLetThrough waiting;
    std::string line = "cmd.exe /c " + command_line;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input_;
    startup.hStdOutput = output_;
    startup.hStdError = error_;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
      return;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }

  void settle() override { const InterruptsLetThrough point; }

 private:
  ByteRead read_input_byte(char& c) {
    for (;;) {
      DWORD count = 0;
      SetLastError(ERROR_SUCCESS);
      const BOOL read = ReadFile(input_, &c, 1, &count, nullptr);
      if (read && count == 1) return ByteRead::kByte;
      const DWORD error = GetLastError();
      // Ctrl-C, not the end of the input, may have cut a console read short.
      if (input_is_console_) {
        Sleep(kHandlerStartMilliseconds);
        halt_if_interrupted();
      }
      switch (input_after_no_byte(read != 0, error, input_is_console_)) {
        case InputAfterNoByte::kEnd:
          return ByteRead::kEnd;
        case InputAfterNoByte::kReadAgain:
          continue;
        case InputAfterNoByte::kReadAgainLater:
          Sleep(kInputPollMilliseconds);
          continue;
        case InputAfterNoByte::kFailed:
          return ByteRead::kFailed;
      }
    }
  }

  HANDLE input_;
  HANDLE output_;
  HANDLE error_;
  bool input_is_console_;
};

Interrupt interrupt_for(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return Interrupt::kControlC;
    case CTRL_BREAK_EVENT:
      return Interrupt::kControlBreak;
    default:  // the window closed, the user logged off, the system shuts down
      return Interrupt::kWindowClosed;
  }
}

BOOL WINAPI on_console_event(DWORD event) {
  end_run_for_console_event(event);
  return TRUE;
}

}  // namespace

std::unique_ptr<FileSystem> make_file_system() {
  // An open on a drive without a medium fails instead of showing a dialog box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  return std::make_unique<Win32FileSystem>();
}

std::unique_ptr<Console> make_console() { return std::make_unique<Win32Console>(); }

void install_interrupt_handlers() {
  interrupt_event();  // made before any handler may need it
  hold_interrupts();  // the run is busy until it first waits
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

// Runs on a thread of its own while the main thread goes on: it must not wait for it, except
// while the run is busy, until the next point where every file has reached the system. A
// wait for a held file ends at once, so that this point is near.
void end_run_for_console_event(unsigned long event) {
  const InterruptEnding ending = interrupt_ending(interrupt_for(event));
  interrupt_under_way = true;
  SetEvent(interrupt_event());
  AcquireSRWLockExclusive(&busy_lock);  // kept: the run does nothing more
  write_all(GetStdHandle(STD_ERROR_HANDLE), ending.line);
  // The handles close as the process ends.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(ending.status));
}

bool refused_by_a_passing_hold(unsigned long open_error, unsigned long attributes,
                               unsigned long attributes_error, bool listed) {
  if (open_error == ERROR_SHARING_VIOLATION || open_error == ERROR_LOCK_VIOLATION) return true;
  if (open_error != ERROR_ACCESS_DENIED) return false;
  // A file being deleted while another program still has it open refuses even a look at its
  // attributes, with access denied, and its folder still lists it; a file in a folder that the
  // user cannot enter is refused the same way but not listed, and a missing file that cannot
  // be created says it is missing.
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return attributes_error == ERROR_ACCESS_DENIED && listed;
  }
  // A scanner may refuse access to a plain file; a read-only file or a folder stays refused.
  return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

InputAfterNoByte input_after_no_byte(bool succeeded, unsigned long error, bool console) {
  if (error == ERROR_OPERATION_ABORTED) {
    return console ? InputAfterNoByte::kReadAgain : InputAfterNoByte::kFailed;
  }
  if (succeeded) return InputAfterNoByte::kEnd;
  switch (error) {
    case ERROR_HANDLE_EOF:
    case ERROR_BROKEN_PIPE:  // the writing end is closed
      return InputAfterNoByte::kEnd;
    case ERROR_NO_DATA:  // a pipe left non-blocking: the input has not come yet
      return InputAfterNoByte::kReadAgainLater;
    default:
      return InputAfterNoByte::kFailed;
  }
}

int open_failure_for(unsigned long os_error) {
  switch (os_error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return failure::kNotFound;
    case ERROR_ACCESS_DENIED:
      return failure::kAccessRefused;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_CANT_RESOLVE_FILENAME:  // a link that leads to itself
      return failure::kInvalidName;
    case ERROR_INVALID_DRIVE:
      return failure::kNoSuchDrive;
    default:  // a sharing violation, too many open files
      return failure::kCannotOpen;
  }
}

}  // namespace quarnell::platform
