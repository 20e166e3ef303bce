#include "tests/support/scripted_console.h"

namespace quarnell::testing {

std::optional<std::string> ScriptedConsole::read_line() {
  return read_line_bytewise([this](char& c) {
    if (next_ == failing_byte) return ByteRead::kFailed;
    if (next_ >= input_.size()) return ByteRead::kEnd;
    c = input_[next_++];
    return ByteRead::kByte;
  });
}

bool ScriptedConsole::write_out(std::string_view bytes) {
  if (out.size() + bytes.size() > output_limit) return false;
  out.append(bytes);
  return true;
}

}  // namespace quarnell::testing
