#pragma once

#include <string>

#include "text_io/console.h"
#include "text_io/text_files.h"

namespace quarnell {

// The console as a run uses it. Standard output is collected in memory. At every `settle`
// (before the run reads standard input or runs a command, at the end of each event) the
// records of every open file reach the operating system first, then the output. So a person
// or a driving program sees every prompt before answering it, and an interrupt, which the
// system console lets through only at those points, finds every file whole. Before a command
// runs, the kept handles of files go back to the system.
class BufferedConsole final : public ComposingConsole {
 public:
  BufferedConsole(Console& system, TextFiles& files) : system_(system), files_(files) {}

  std::optional<std::string> read_line() override;
  // Always true: a refusal is reported when the output is written out, as failure 38.
  bool write_out(std::string_view bytes) override;
  void write_err(std::string_view bytes) override { system_.write_err(bytes); }
  void run_command(const std::string& command_line) override;
  void settle() override;
  // Standard output's records are composed where they wait for the next settle point.
  TextBuffer& output_buffer() override { return output_; }
  bool write_composed(std::size_t) override { return true; }

  // For the run's ending: every file is closed, then the output written out; the first
  // failure on the way is reported once both have been tried.
  void close_everything();

 private:
  void hand_over_output();

  Console& system_;
  TextFiles& files_;
  TextBuffer output_;
};

}  // namespace quarnell
