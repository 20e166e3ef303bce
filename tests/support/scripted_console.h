#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/byte_source.h"
#include "text_io/console.h"

namespace quarnell::tests {

// A console answered from a string. Output is kept; a command typed at a pause is recorded
// and never run. It serves as the system's console of a whole run, and as the console of a
// route alone, on which each record composed on standard output is written out when whole.
class ScriptedConsole final : public Console, public ComposingConsole {
 public:
  explicit ScriptedConsole(std::string answers) : input(std::move(answers)) {}

  // Lines as the real console gives them, read through the same byte-wise reader.
  std::optional<std::string> read_line() override;
  bool write_out(std::string_view bytes) override;
  void write_err(std::string_view bytes) override { err.append(bytes); }
  void run_command(const std::string& command_line) override {
    commands.push_back(command_line);
    if (on_command) on_command();
  }
  void settle() override {
    ++settles;
    if (on_settle) on_settle();
  }
  TextBuffer& output_buffer() override { return composed_; }
  void take_composed(std::size_t start) override;

  std::string out;
  std::string err;
  std::vector<std::string> commands;
  int settles = 0;
  std::function<void()> on_settle;
  std::function<void()> on_command;
  ByteSource input;  // a byte of it can be refused
  // Output is refused from this byte of it on.
  std::size_t output_limit = std::string::npos;

 private:
  TextBuffer composed_;
};

}  // namespace quarnell::tests
