#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text_io/records.h"
#include "text_io/text_buffer.h"

namespace quarnell {

// The console as the operating system offers it. The platform layer provides the real one;
// tests provide their own.
//
// The real one holds an interrupt while the run is busy and lets it end the run only while
// it waits (for input, for a command, for output to be taken) or at `settle`. The run calls
// it only when every file's records have reached the operating system (see BufferedConsole),
// so an interrupt finds every file as it stood at such a point.
class Console {
 public:
  virtual ~Console() = default;
  // One line of standard input without its line end (a CR before the LF is dropped); a last
  // line without a line end still counts. Nothing once the input has ended. Reads no further
  // than the line end, so a command run at a pause sees the rest of the input. A read that
  // the operating system refuses ends the run with failure 39 naming standard input.
  virtual std::optional<std::string> read_line() = 0;
  // False when the operating system refuses the bytes.
  virtual bool write_out(std::string_view bytes) = 0;
  virtual void write_err(std::string_view bytes) = 0;
  // Runs a command line through the platform's command interpreter and waits for it.
  virtual void run_command(const std::string& command_line) = 0;
  // Everything written so far reaches the operating system, and an interrupt that came while
  // the run was busy ends the run here.
  virtual void settle() = 0;
};

// The console as the routes of a run use it. Standard output's records are composed in place
// (StandardOutput) at the end of its buffer; answers are read a line at a time. The run's own
// is BufferedConsole, which holds the output until the next settle point; tests have theirs.
class ComposingConsole {
 public:
  virtual ~ComposingConsole() = default;
  // As Console::read_line.
  virtual std::optional<std::string> read_line() = 0;
  // As Console::run_command.
  virtual void run_command(const std::string& command_line) = 0;
  // Everything written so far reaches the operating system; an interrupt may end the run here.
  virtual void settle() = 0;
  // Where standard output's records are composed.
  virtual TextBuffer& output_buffer() = 0;
  // The bytes composed from `start` on are whole: the console takes them, for the operating
  // system now or at its next settle point. A refusal by the system ends the run with failure
  // 38 naming standard output.
  virtual void take_composed(std::size_t start) = 0;
};

class StandardOutput final : public RecordSink {
 public:
  explicit StandardOutput(ComposingConsole& console) : console_(console) {}

 private:
  TextBuffer& record_buffer() override { return console_.output_buffer(); }
  void take_record(std::size_t start) override;

  ComposingConsole& console_;
};

class StandardInput final : public RecordSource {
 public:
  explicit StandardInput(ComposingConsole& console) : console_(console) {}
  // A zero byte typed in an answer reads as a blank: no file of the tool ever holds one.
  std::optional<std::string_view> read_record() override;
  std::string_view source_name() const override { return "standard input"; }

 private:
  ComposingConsole& console_;
  std::string line_;
};

enum class ByteRead { kByte, kEnd, kFailed };

// One line read a byte at a time from `next_byte`: reading stops at the line end, so nothing
// after it is taken from the input. A CR before the LF is dropped; a last line without a line
// end still counts. A refused read ends the run with failure 39 naming standard input, so no
// part of a line is ever taken for a whole one.
std::optional<std::string> read_line_bytewise(const std::function<ByteRead(char&)>& next_byte);

// Shows the message until the user enters an empty line; any other line is run as a command.
// When standard input has ended the pause ends too, so a run answered from a file never hangs.
void pause_run(ComposingConsole& console, std::string_view message);

}  // namespace quarnell
