/*
 * Connects the record layer to a ComposingConsole. StandardOutput composes records in the
 * console's buffer and hands them over. StandardInput keeps each line in its own string, so the
 * view it returns stays valid until its next read.
 */
#include "text_io/console.h"

#include <algorithm>

#include "text_io/ending.h"

namespace quarnell {

void StandardOutput::take_record(std::size_t start) { console_.take_composed(start); }

std::optional<std::string_view> StandardInput::read_record() {
  std::optional<std::string> line = console_.read_line();
  if (!line) return std::nullopt;
  line_ = std::move(*line);
  std::replace(line_.begin(), line_.end(), '\0', ' ');
  return std::string_view(line_);
}

std::optional<std::string> read_line_bytewise(const std::function<ByteRead(char&)>& next_byte) {
  std::string line;
  char c;
  for (;;) {
    const ByteRead read = next_byte(c);
    if (read == ByteRead::kFailed) report_failure(failure::kReadFailed, "standard input");
    if (read == ByteRead::kEnd) {
      // A last line without a line end is still returned; only an ending with nothing read gives
      // no line.
      if (line.empty()) return std::nullopt;  // the input has ended
      break;
    }
    if (c == '\n') break;
    line += c;
  }
  // Example: the bytes "ab\r\n" give "ab". A CR that ends a last line without an LF is dropped
  // too.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void pause_run(ComposingConsole& console, std::string_view message) {
  for (;;) {
    // The message alone, ending in a line feed alone: no record of the routes.
    TextBuffer& output = console.output_buffer();
    const std::size_t start = output.size();
    output.append(message);
    output.append("\n");
    console.take_composed(start);
    const std::optional<std::string> line = console.read_line();
    // An empty line or ended input ends the pause; after any command the message is shown again.
    if (!line || line->empty()) return;
    console.run_command(*line);
  }
}

}  // namespace quarnell
