#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "tests/support/outcome.h"

namespace quarnell::tests::e2e {

// A program that a test starts through /bin/sh, in a process group of its own, with the test's
// ends of pipes to its standard input, output and error.
struct StartedChild {
  pid_t pid;
  int in;
  int out;
  int err;  // -1 when its standard error goes to the output pipe
};

// Starts `command` (the shell gives way to it) in `directory`; `in_child` runs in the child
// just before.
StartedChild start_child(const std::string& command, const std::string& directory,
                         bool error_into_output, const std::function<void()>& in_child = {});

// A program that a test starts through /bin/sh on a pseudo-terminal: the leader of a session
// of its own whose controlling terminal it is, with standard input and output on it. Standard
// error goes to a pipe of its own, whose bytes no terminal changes.
struct TerminalChild {
  pid_t pid;
  int terminal;  // the test's side: what the program shows is read here, and keys written
  int err;
};

// Starts `command` (the shell gives way to it) in `directory` on a new terminal of `rows` and
// `columns`, in the line discipline's usual modes: lines edited and echoed, Return read as
// LF, LF shown as CR LF, and ^C, ^\ and ^D as interrupt, quit and end of input.
TerminalChild start_on_terminal(const std::string& command, const std::string& directory,
                                unsigned short rows, unsigned short columns);

// Whether the child `pid` has ended, waiting for its end when `wait`: if so, `outcome` holds
// its status, when it ended and the CPU time it used.
bool reaped(pid_t pid, bool wait, Outcome& outcome);

}  // namespace quarnell::tests::e2e
