#pragma once

#include <string_view>

namespace quarnell {

// The console's ways of stopping a run. On POSIX their signals: SIGINT, SIGQUIT, and SIGHUP or
// SIGTERM for the closing of the window.
enum class Interrupt { kControlC, kControlBreak, kWindowClosed };

struct InterruptEnding {
  std::string_view line;  // for standard error, with its line end
  int status;
};

// Ctrl-C ends with 130, not 0, so that a script never takes a stopped run for a good one.
// Called from a signal handler too: nothing here allocates or locks.
constexpr InterruptEnding interrupt_ending(Interrupt interrupt) {
  switch (interrupt) {
    case Interrupt::kControlC:
      return {"run stopped by control-C\r\n", 130};
    case Interrupt::kControlBreak:
      return {"run stopped by control-BREAK\r\n", 1};
    case Interrupt::kWindowClosed:
      break;
  }
  return {"run stopped by window-CLOSE\r\n", 2};
}

}  // namespace quarnell
