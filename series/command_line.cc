/*
 * Decides from the arguments whether the tool runs its dialogue or only prints help or its
 * version, and prints what was asked. read_command_line classifies the arguments first;
 * answer_request then turns that into output and an exit status.
 */
#include "series/command_line.h"

#include <string_view>

#include "text_io/ending.h"

namespace quarnell {
namespace {

constexpr std::string_view kHelp = "--help";
constexpr std::string_view kVersion = "--version";

// Every console line of the tool ends with CR LF.
constexpr std::string_view kUsage =
    "Usage: quarnell [--help | --version]\r\n"
    "\r\n"
    "Prepares a connected series of event files for the KESTRAVO hydrological model.\r\n"
    "It asks how many events to make, one or twelve months each, the start date, which\r\n"
    "model processes run and the basin name, then writes event\\YYYYMMDD.evt for each\r\n"
    "event and the list event\\events_to_follow.txt. Run it in a working directory that\r\n"
    "holds an `event` folder.\r\n"
    "\r\n"
    "The answers are read from standard input, one per line: typed on the console, or\r\n"
    "from a file or a pipe, as in  quarnell < answers.txt\r\n"
    "\r\n"
    "  --help     show this text and exit\r\n"
    "  --version  show the version and exit\r\n"
    "\r\n"
    "The guide: man quarnell, or the README (/usr/share/doc/quarnell/README.md on\r\n"
    "Debian, share\\doc\\quarnell\\README.md in the Windows zip).\r\n";

constexpr std::string_view kVersionLine = "quarnell 9.9a\r\n";

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv) {
  CommandLine line;
  // No argument at all means kRun, the only request that leads to the dialogue.
  if (argc <= 1) return line;
  const std::string_view first = argv[1];
  if (argc == 2 && (first == kHelp || first == kVersion)) {
    line.request = first == kHelp ? CommandLine::Request::kHelp : CommandLine::Request::kVersion;
    return line;
  }
  line.request = CommandLine::Request::kUnexpected;
  // The first argument that has no place: an unknown one, or one after a known one.
  line.unexpected = first == kHelp || first == kVersion ? argv[2] : argv[1];
  return line;
}

int answer_request(Console& console, const CommandLine& command_line) {
  switch (command_line.request) {
    case CommandLine::Request::kUnexpected:
      console.write_err("quarnell: unexpected argument '" + command_line.unexpected +
                        "'; quarnell --help tells how to use it\r\n");
      return 2;
    case CommandLine::Request::kHelp:
    case CommandLine::Request::kVersion: {
      const bool help = command_line.request == CommandLine::Request::kHelp;
      // Returns 0 once the whole text is accepted; a failed write is reported on standard error
      // with the failure number, which is also returned as the status.
      if (console.write_out(help ? kUsage : kVersionLine)) return 0;
      console.write_err(failure_line(failure::kWriteFailed, "standard output") + "\r\n");
      return failure::kWriteFailed;
    }
    // kRun prints nothing and returns 0, leaving the run to the caller.
    case CommandLine::Request::kRun:
      break;
  }
  return 0;
}

}  // namespace quarnell
