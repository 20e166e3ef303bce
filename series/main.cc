/*
 * Reads the command line and makes the platform console. A request other than a run is answered at
 * once. A run installs the interrupt handlers, makes the file system, and returns the driver's
 * exit status.
 */
#include "series/command_line.h"
#include "series/run_driver.h"
#include "text_io/platform/platform.h"

int main(int argc, char** argv) {
  const quarnell::CommandLine command_line = quarnell::read_command_line(argc, argv);
  const std::unique_ptr<quarnell::Console> console = quarnell::platform::make_console();
  if (command_line.request != quarnell::CommandLine::Request::kRun) {
    return quarnell::answer_request(*console, command_line);
  }
  quarnell::platform::install_interrupt_handlers();
  const std::unique_ptr<quarnell::FileSystem> file_system = quarnell::platform::make_file_system();
  return quarnell::run_quarnell(*console, *file_system);
}
