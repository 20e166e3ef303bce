#pragma once

#include <string>

#include "text_io/console.h"
#include "text_io/text_files.h"

namespace quarnell {

// The console as a run uses it: standard output is held in memory until the next settle point
// (before the run reads standard input or runs a command, at the end of each event), where the
// run's files reach the operating system first (TextFiles), then the output. So a person or a
// driving program sees every prompt before answering it, and an interrupt, which the system
// console lets through only at those points, finds every file whole.
class BufferedConsole final : public ComposingConsole {
 public:
  BufferedConsole(Console& system, TextFiles& files) : system_(system), files_(files) {}

  std::optional<std::string> read_line() override;
  // The run's files are given back to the system while the command runs.
  void run_command(const std::string& command_line) override;
  void settle() override;
  TextBuffer& output_buffer() override { return output_; }
  // Held for the next settle point, where a refusal is failure 38.
  void take_composed(std::size_t) override {}
  // The output held so far reaches the system, without a settle point: for the run's ending,
  // once every file is closed.
  void hand_over_output();

 private:
  Console& system_;
  TextFiles& files_;
  TextBuffer output_;
};

}  // namespace quarnell
