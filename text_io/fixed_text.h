#pragma once

#include <cstddef>
#include <string_view>

namespace quarnell {

// Copies a text into the `width` characters at `target`, in place (a text variable, or
// columns of a record): a longer text is cut on the right, a shorter one is followed by
// blanks. Every text variable of the system is kept full this way.
void assign_text(std::string_view source, char* target, std::size_t width);

}  // namespace quarnell
