#pragma once

#include "text_io/console.h"
#include "text_io/file_system.h"

namespace quarnell {

// One whole run, from the opening banner to its ending. Returns the exit status, once the
// files are closed and the ending's line is on standard error. An interrupt never returns
// here: the platform ends the process with its own line and status.
int run_quarnell(Console& console, FileSystem& file_system);

}  // namespace quarnell
