/*
 * Holds standard output in memory. read_line and run_command settle first, and a settle passes on
 * the run's files, then the held output, then the system console's own settle.
 */
#include "text_io/buffered_console.h"

#include "text_io/ending.h"

namespace quarnell {

std::optional<std::string> BufferedConsole::read_line() {
  settle();
  return system_.read_line();
}

void BufferedConsole::run_command(const std::string& command_line) {
  settle();
  files_.give_back_during([&] { system_.run_command(command_line); });
}

void BufferedConsole::settle() {
  files_.flush_all();
  hand_over_output();
  system_.settle();
}

void BufferedConsole::hand_over_output() {
  if (output_.empty()) return;
  const bool written = system_.write_out(output_.view());
  // Cleared before the report throws, so the run's ending does not write these bytes a second
  // time.
  output_.clear();  // its memory stays for the next output
  if (!written) report_failure(failure::kWriteFailed, "standard output");
}

}  // namespace quarnell
