#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "text_io/ending.h"
#include "text_io/interrupts.h"
#include "text_io/platform/platform.h"

extern char** environ;

namespace quarnell::platform {
namespace {

class PosixFile final : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  std::size_t write_at(std::uint64_t offset, std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t written = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(offset + done));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      done += static_cast<std::size_t>(written);
    }
    return done;
  }

  bool truncate(std::uint64_t size) override {
    for (;;) {
      if (::ftruncate(fd_, static_cast<off_t>(size)) == 0) return true;
      if (errno != EINTR) return false;
    }
  }

  bool read_at(std::uint64_t offset, char* buffer, std::size_t size, std::size_t* got) override {
    for (;;) {
      const ssize_t count = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) return false;
      *got = static_cast<std::size_t>(count);
      return true;
    }
  }

  bool size(std::uint64_t* bytes) override {
    struct stat status {};
    for (;;) {
      if (::fstat(fd_, &status) == 0) break;
      if (errno != EINTR) return false;
    }
    *bytes = static_cast<std::uint64_t>(status.st_size);
    return true;
  }

  bool close() override {
    const int fd = fd_;
    fd_ = -1;
    // Interrupted, the descriptor is released all the same; a second close could hit another.
    return ::close(fd) == 0 || errno == EINTR;
  }

 private:
  int fd_;
};

// An opening interrupted before it did anything (a signal on a network or FUSE share) is
// made again.
int open_file(const std::string& path, int flags) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

class PosixFileSystem final : public FileSystem {
 public:
  OpenedFile open(const std::string& path) override {
    std::string& native = native_;  // its memory serves every opening
    native.assign(path);
    for (char& c : native) {
      if (c == '\\') c = '/';
    }
    OpenedFile opened;
    int fd = open_for_writing(native, opened.created);
    int error = errno;
    if (fd < 0 && (error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY)) {
      fd = open_file(native, O_RDONLY | O_CLOEXEC);
      struct stat status {};
      if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        fd = -1;
        error = EISDIR;
      } else if (fd < 0 && errno != ENOENT) {
        error = errno;  // a missing file that could not be created keeps the first refusal
      }
      opened.read_only = fd >= 0;
    }
    if (fd < 0) {
      opened.failure = open_failure_for(static_cast<unsigned long>(error));
      opened.out_of_handles = error == EMFILE || error == ENFILE;
      return opened;
    }
    opened.file = std::make_unique<PosixFile>(fd);
    return opened;
  }

 private:
  // Opens for reading and writing, creating a missing file. A file is first asked for only if
  // missing, so that a fresh one is known to be empty and needs no cut after its first write.
  // That ask decides nothing else: refused for any reason but that the file exists (a share or
  // a FUSE file system may refuse an exclusive creation where the file is there and
  // writable), the ordinary opening is made, and its answer stands. A folder where the ask
  // found a file already (an earlier run's) is opened directly from then on: its files may
  // all be there, and each failed ask would cost a call.
  int open_for_writing(const std::string& native, bool& created) {
    const std::string_view folder = std::string_view(native).substr(0, native.rfind('/') + 1);
    const bool holds_files = std::find(folders_with_files_.begin(), folders_with_files_.end(),
                                       folder) != folders_with_files_.end();
    if (!holds_files) {
      const int fd = open_file(native, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC);
      created = fd >= 0;
      if (fd >= 0) return fd;
      if (errno == EEXIST) folders_with_files_.emplace_back(folder);
    }
    return open_file(native, O_RDWR | O_CREAT | O_CLOEXEC);
  }

  std::string native_;
  std::vector<std::string> folders_with_files_;
};

// Set while the run is busy: an interrupt then waits in `held_interrupt` for the next point
// where the run lets interrupts through.
volatile std::sig_atomic_t interrupts_held = 0;
volatile std::sig_atomic_t held_interrupt = 0;

// Ends the process for the interrupt; called from the signal handler too, so only
// async-signal-safe calls. Every file has already reached the operating system.
[[noreturn]] void stop_for(int signal_number) {
  interrupts_held = 1;  // a second interrupt now waits, and writes no second line
  const InterruptEnding ending =
      interrupt_ending(signal_number == SIGINT    ? Interrupt::kControlC
                       : signal_number == SIGQUIT ? Interrupt::kControlBreak
                                                  : Interrupt::kWindowClosed);
  [[maybe_unused]] const ssize_t ignored =
      ::write(STDERR_FILENO, ending.line.data(), ending.line.size());
  ::_exit(ending.status);
}

void on_interrupt(int signal_number) {
  if (interrupts_held) {
    held_interrupt = signal_number;
    return;
  }
  stop_for(signal_number);
}

// While it lives, an interrupt ends the run at once, one that came before it included.
class InterruptsLetThrough {
 public:
  InterruptsLetThrough() : held_before_(interrupts_held) {
    interrupts_held = 0;
    if (held_interrupt != 0) stop_for(held_interrupt);
  }
  ~InterruptsLetThrough() { interrupts_held = held_before_; }
  InterruptsLetThrough(const InterruptsLetThrough&) = delete;
  InterruptsLetThrough& operator=(const InterruptsLetThrough&) = delete;

 private:
  std::sig_atomic_t held_before_;
};

// After a read or write of the console that returned -1: whether to make it again. Yes when
// it was interrupted, or when the descriptor, left non-blocking by the program that started
// the tool, was not ready and now is.
bool try_again(int fd, short ready_for) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready{fd, ready_for, 0};
  return ::poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0 || !try_again(fd, POLLOUT)) {
      return false;
    }
  }
  return true;
}

ByteRead read_input_byte(char& c) {
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, &c, 1);
    if (count == 1) return ByteRead::kByte;
    if (count == 0) return ByteRead::kEnd;
    if (!try_again(STDIN_FILENO, POLLIN)) return ByteRead::kFailed;
  }
}

class PosixConsole final : public Console {
 public:
  // One byte at a time: whatever follows the line stays in the input for later questions
  // and for a command run at a pause.
  std::optional<std::string> read_line() override {
    const InterruptsLetThrough waiting;
    return read_line_bytewise(read_input_byte);
  }

  bool write_out(std::string_view bytes) override {
    const InterruptsLetThrough waiting;
    return write_all(STDOUT_FILENO, bytes);
  }

  void write_err(std::string_view bytes) override { write_all(STDERR_FILENO, bytes); }

  void run_command(const std::string& command_line) override {
    const InterruptsLetThrough waiting;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const char* argv[] = {"sh", "-c", command_line.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/bin/sh", nullptr, &attributes, const_cast<char**>(argv), environ) ==
        0) {
      int status = 0;
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
    posix_spawnattr_destroy(&attributes);
  }

  void settle() override { const InterruptsLetThrough point; }
};

}  // namespace

std::unique_ptr<FileSystem> make_file_system() { return std::make_unique<PosixFileSystem>(); }

std::unique_ptr<Console> make_console() { return std::make_unique<PosixConsole>(); }

void install_interrupt_handlers() {
  interrupts_held = 1;  // the run is busy until it first waits
  constexpr int kInterrupts[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
  sigset_t interrupts;
  sigemptyset(&interrupts);
  for (const int signal_number : kInterrupts) sigaddset(&interrupts, signal_number);
  // Held while the handlers go in and released together, so that no interrupt finds one
  // missing: one that comes meanwhile (or came blocked from the program that started the
  // tool) waits for its handler.
  ::sigprocmask(SIG_BLOCK, &interrupts, nullptr);
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  action.sa_flags = SA_RESTART;  // a held interrupt lets the busy call go on
  sigfillset(&action.sa_mask);
  for (const int signal_number : kInterrupts) ::sigaction(signal_number, &action, nullptr);
  // A closed output pipe shows as a failed write, reported like any other. So does a file
  // grown past the size limit, which would otherwise kill the run in the middle of a record.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  ::sigprocmask(SIG_UNBLOCK, &interrupts, nullptr);
}

int open_failure_for(unsigned long os_error) {
  switch (os_error) {
    case ENOENT:
    case ENOTDIR:
      return failure::kNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return failure::kAccessRefused;
    case ENAMETOOLONG:
    case EILSEQ:
    case ELOOP:
      return failure::kInvalidName;
    default:
      return failure::kCannotOpen;
  }
}

}  // namespace quarnell::platform
