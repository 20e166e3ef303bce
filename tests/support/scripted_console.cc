#include "tests/support/scripted_console.h"

namespace quarnell::tests {

std::optional<std::string> ScriptedConsole::read_line() {
  return read_line_bytewise([this](char& c) { return input(c); });
}

bool ScriptedConsole::write_out(std::string_view bytes) {
  if (out.size() + bytes.size() > output_limit) return false;
  out.append(bytes);
  return true;
}

}  // namespace quarnell::tests
