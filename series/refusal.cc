/*
 * Writes each given line and then a blank line to standard output, then ends the run with the
 * abort message; it never returns.
 */
#include "series/refusal.h"

#include "text_io/ending.h"
#include "text_io/free_line.h"

namespace quarnell {

void refuse_answer(ComposingConsole& console, std::initializer_list<std::string_view> lines,
                   std::string_view abort_message) {
  StandardOutput out(console);
  for (const std::string_view line : lines) put_free_line(out, {line});
  put_free_line(out, {});
  abort_run(abort_message);
}

}  // namespace quarnell
