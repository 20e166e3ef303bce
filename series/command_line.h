#pragma once

#include <string>

#include "text_io/console.h"

namespace quarnell {

// What the command line asks for. With no argument the tool runs its dialogue, as callers
// rely on; `--help` and `--version` only print, and anything else is refused. Neither of the
// last three touches a file.
struct CommandLine {
  enum class Request { kRun, kHelp, kVersion, kUnexpected };
  Request request = Request::kRun;
  std::string unexpected;  // the argument refused
};

CommandLine read_command_line(int argc, const char* const* argv);

// Prints what a request other than kRun asks for; returns the exit status: 0, or 2 for an
// argument refused (a line on standard error), or 38 when standard output refuses the text.
int answer_request(Console& console, const CommandLine& command_line);

}  // namespace quarnell
