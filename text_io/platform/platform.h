#pragma once

#include <memory>

#include "text_io/console.h"
#include "text_io/file_system.h"

// The operating system behind the routes. One implementation per platform:
// platform_posix.cc and platform_win32.cc.
namespace quarnell::platform {

// Files by the system's paths (backslashes), relative to the working directory.
std::unique_ptr<FileSystem> make_file_system();

// Standard input, output and error, unbuffered, and the command interpreter for the pause.
// Standard input left non-blocking by the program that started the tool is waited for (and
// on POSIX standard output too, which usually shares its terminal).
std::unique_ptr<Console> make_console();

// Ctrl-C, Ctrl-Break and the closing of the console end the run: a line on standard error,
// then exit 130, 1 or 2. While the run is busy an interrupt waits; it ends the run at once
// while the console waits (for input, a command or output to be taken) or settles, where
// every file's records have reached the operating system.
void install_interrupt_handlers();

// The failure number of an open refused with the operating system's error code.
int open_failure_for(unsigned long os_error);

}  // namespace quarnell::platform
