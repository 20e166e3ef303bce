#include "tests/e2e/child_process.h"

#include <unistd.h>

#include <stdexcept>

namespace quarnell::tests::e2e {

StartedChild start_child(const std::string& command, const std::string& directory,
                         bool error_into_output, const std::function<void()>& in_child) {
  int in_pipe[2], out_pipe[2], err_pipe[2] = {-1, -1};
  if (::pipe(in_pipe) != 0 || ::pipe(out_pipe) != 0 ||
      (!error_into_output && ::pipe(err_pipe) != 0)) {
    throw std::runtime_error("cannot make pipes");
  }
  const std::string line = "exec " + command;
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    ::dup2(in_pipe[0], 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(error_into_output ? out_pipe[1] : err_pipe[1], 2);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      if (fd >= 0) ::close(fd);
    }
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    if (in_child) in_child();
    ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  if (!error_into_output) ::close(err_pipe[1]);
  return {child, in_pipe[1], out_pipe[0], err_pipe[0]};
}

}  // namespace quarnell::tests::e2e
