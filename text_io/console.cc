#include "text_io/console.h"

#include <algorithm>

#include "text_io/ending.h"

namespace quarnell {

void StandardOutput::take_record(std::size_t start) {
  if (!console_.write_composed(start)) report_failure(failure::kWriteFailed, "standard output");
}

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
      if (line.empty()) return std::nullopt;  // the input has ended
      break;
    }
    if (c == '\n') break;
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void pause_run(Console& console, std::string_view message) {
  std::string shown(message);
  shown += '\n';
  for (;;) {
    if (!console.write_out(shown)) report_failure(failure::kWriteFailed, "standard output");
    const std::optional<std::string> line = console.read_line();
    if (!line || line->empty()) return;
    console.run_command(*line);
  }
}

}  // namespace quarnell
