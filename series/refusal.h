#pragma once

#include <initializer_list>
#include <string_view>

#include "text_io/console.h"

namespace quarnell {

// An answer that the series cannot go on with ends the run at once: its lines, each a
// free-form line, a blank line, then the abort message (exit status 1).
[[noreturn]] void refuse_answer(ComposingConsole& console,
                                std::initializer_list<std::string_view> lines,
                                std::string_view abort_message);

}  // namespace quarnell
