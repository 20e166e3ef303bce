#pragma once

#include <optional>
#include <string>

namespace quarnell::tests::e2e {

// True while the process waits in a read of its standard input: descriptor 0, or a copy of
// it such as the emulator reads a pipe through. A read of a console goes through the
// emulator's console host instead, and is not seen here.
bool waits_for_input(int pid);

// Why this machine does not show where a process waits (/proc/PID/syscall), or nothing when it
// does.
std::optional<std::string> why_reads_cannot_be_seen();

}  // namespace quarnell::tests::e2e
