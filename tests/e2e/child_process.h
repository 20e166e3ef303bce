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

// Whether the child `pid` has ended, waiting for its end when `wait`: if so, `outcome` holds
// its status, when it ended and the CPU time it used.
bool reaped(pid_t pid, bool wait, Outcome& outcome);

}  // namespace quarnell::tests::e2e
