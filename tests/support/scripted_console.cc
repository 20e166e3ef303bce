/*
 * Test console whose output goes to a string capped at output_limit; a write that would pass the
 * limit is refused whole, and composed output is cut from the buffer before any failure is
 * reported.
 */
#include "tests/support/scripted_console.h"

#include "text_io/ending.h"

namespace quarnell::tests {

std::optional<std::string> ScriptedConsole::read_line() {
  return read_line_bytewise([this](char& c) { return input(c); });
}

bool ScriptedConsole::write_out(std::string_view bytes) {
  if (out.size() + bytes.size() > output_limit) return false;
  out.append(bytes);
  return true;
}

void ScriptedConsole::take_composed(std::size_t start) {
  const bool written = write_out(composed_.view().substr(start));
  composed_.cut_to(start);
  if (!written) report_failure(failure::kWriteFailed, "standard output");
}

}  // namespace quarnell::tests
