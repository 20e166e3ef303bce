#include "text_io/buffered_console.h"

#include "text_io/ending.h"

namespace quarnell {

std::optional<std::string> BufferedConsole::read_line() {
  settle();
  return system_.read_line();
}

bool BufferedConsole::write_out(std::string_view bytes) {
  output_.append(bytes);
  return true;
}

void BufferedConsole::run_command(const std::string& command_line) {
  settle();
  // The command finds every file of the run closed, as it stands: it may delete, rename or
  // rewrite any of them. The run goes on with the files that then bear their names.
  files_.give_back_all();
  system_.run_command(command_line);
  files_.open_again();
}

void BufferedConsole::settle() {
  files_.flush_all();
  hand_over_output();
  system_.settle();
}

void BufferedConsole::close_everything() {
  FirstEnding endings;
  endings.take([this] { files_.close_all(); });
  endings.take([this] { hand_over_output(); });
  endings.report();
}

void BufferedConsole::hand_over_output() {
  if (output_.empty()) return;
  const bool written = system_.write_out(output_.view());
  output_.clear();  // its memory stays for the next output
  if (!written) report_failure(failure::kWriteFailed, "standard output");
}

}  // namespace quarnell
