/*
 * Starts test programs through /bin/sh in a given directory, either on pipes or on a
 * pseudo-terminal whose standard error has its own pipe. It reaps them with wait4, recording the
 * exit status, the moment they ended and their CPU time. Each side closes the pipe ends it does
 * not use, so the test reads end of file once the program has ended.
 */
#include "tests/e2e/child_process.h"

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace quarnell::tests::e2e {
namespace {

// In the child: moves to `directory` and lets the shell give way to `command`.
[[noreturn]] void run_in(const std::string& command, const std::string& directory,
                         const std::function<void()>& in_child) {
  // With exec the shell replaces itself, so the child's pid is the program's own and waits and
  // signals reach it directly.
  const std::string line = "exec " + command;
  // Exit 126 marks a directory that cannot be entered; 127 marks a shell that could not be
  // started.
  if (::chdir(directory.c_str()) != 0) ::_exit(126);
  if (in_child) in_child();
  ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

}  // namespace

StartedChild start_child(const std::string& command, const std::string& directory,
                         bool error_into_output, const std::function<void()>& in_child) {
  // err_pipe stays at -1 when no pipe is made for it, and the closing loop then skips it.
  int in_pipe[2], out_pipe[2], err_pipe[2] = {-1, -1};
  if (::pipe(in_pipe) != 0 || ::pipe(out_pipe) != 0 ||
      (!error_into_output && ::pipe(err_pipe) != 0)) {
    throw std::runtime_error("cannot make pipes");
  }
  const pid_t child = ::fork();
  // A process group of its own lets the test signal the program together with anything it starts.
  if (child == 0) {
    ::setpgid(0, 0);
    ::dup2(in_pipe[0], 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(error_into_output ? out_pipe[1] : err_pipe[1], 2);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      if (fd >= 0) ::close(fd);
    }
    run_in(command, directory, in_child);
  }
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  // With no error pipe, the returned err is -1.
  if (!error_into_output) ::close(err_pipe[1]);
  return {child, in_pipe[1], out_pipe[0], err_pipe[0]};
}

TerminalChild start_on_terminal(const std::string& command, const std::string& directory,
                                unsigned short rows, unsigned short columns) {
  int err_pipe[2];
  if (::pipe(err_pipe) != 0) throw std::runtime_error("cannot make a pipe");
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  int terminal = -1;
  // A new session, the terminal its controlling terminal, on standard input, output and error.
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) throw std::runtime_error("cannot make a terminal");
  if (child == 0) {
    ::dup2(err_pipe[1], 2);
    ::close(err_pipe[0]);
    ::close(err_pipe[1]);
    run_in(command, directory, {});
  }
  ::close(err_pipe[1]);
  return {child, terminal, err_pipe[0]};
}

bool reaped(pid_t pid, bool wait, Outcome& outcome) {
  int status = 0;
  rusage usage{};
  // With WNOHANG a child still running gives 0, so this returns false and leaves outcome
  // untouched.
  if (::wait4(pid, &status, wait ? 0 : WNOHANG, &usage) != pid) return false;
  outcome.exited = std::chrono::steady_clock::now();
  // A signal shows as 128 plus its number, as shells report it: SIGKILL, 9, gives 137.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // User and system time are added together; microsecond sums above a second still convert
  // correctly through the duration types.
  outcome.cpu_time = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
      std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec));
  return true;
}

}  // namespace quarnell::tests::e2e
