#pragma once

namespace quarnell::tests::e2e {

// True while the process waits in a read of its standard input: descriptor 0, or a copy of
// it such as the emulator reads a pipe through. A read of a console goes through the
// emulator's console host instead, and is not seen here.
bool waits_for_input(int pid);

}  // namespace quarnell::tests::e2e
