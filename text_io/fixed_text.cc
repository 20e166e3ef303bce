/*
 * Copies at most `width` characters and blanks the rest, so exactly `width` characters at `target`
 * are written.
 */
#include "text_io/fixed_text.h"

#include <algorithm>

namespace quarnell {

void assign_text(std::string_view source, char* target, std::size_t width) {
  const std::size_t copied = std::min(source.size(), width);
  std::copy_n(source.data(), copied, target);
  std::fill_n(target + copied, width - copied, ' ');
}

}  // namespace quarnell
