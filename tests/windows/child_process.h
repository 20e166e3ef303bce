#pragma once

#include <windows.h>

#include <string>

namespace quarnell::tests {

// A file opened so that a child started below can take it as a standard handle.
HANDLE inheritable_file(const std::string& path, DWORD access, DWORD disposition);

// A pipe between this program and a child: the child takes `child_end` as a standard handle
// (its input when `child_reads`, else its output or error); `ours` is not inherited.
struct Pipe {
  HANDLE ours = nullptr;
  HANDLE child_end = nullptr;
};
// Whether the pipe could be made.
bool make_pipe(bool child_reads, Pipe& pipe);

// The handles a child takes as its standard input, output and error.
struct StandardHandles {
  HANDLE in;
  HANDLE out;
  HANDLE err;
};

// A program started with the given standard handles, with the creation flags given, in
// `directory` (this program's own when empty). This program's copies of the handles are
// closed once the child has them, so that the child alone holds its ends of pipes.
class ChildProcess {
 public:
  ChildProcess(std::string command_line, StandardHandles handles, DWORD creation_flags,
               const std::string& directory = "");
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return started_; }
  DWORD id() const { return process_.dwProcessId; }
  // Whether it ended within `milliseconds`.
  bool wait(DWORD milliseconds = INFINITE);
  DWORD exit_status() const;
  void terminate(UINT status);

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

}  // namespace quarnell::tests
