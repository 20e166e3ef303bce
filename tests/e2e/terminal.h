#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/outcome.h"

// The tool on a terminal, as a person uses it: it asks, and keys are typed once it does.
namespace quarnell::tests::e2e {

// Keys typed once the screen shows a text, and what the terminal then shows of them.
struct Keystrokes {
  // What the screen shows last when the keys are typed, in the tool's own bytes: its text is
  // awaited after the keys typed before, whatever the terminal makes of line ends and however
  // a console host draws it.
  std::string awaited;
  std::string keys;
  // What the tool's output shows of the keys as it takes them: the typed line and its end, or
  // nothing for a key that the terminal does not echo.
  std::string echo;
};

// A run of the tool on a terminal: `outcome.out` is the screen, every byte that the terminal
// showed (the tool's output, the echoes of what was typed, a console host's drawing).
struct TypedRun {
  Outcome outcome;
  std::size_t typed = 0;  // how many keystrokes were typed before the run ended
  std::string stalled;    // when time ran out, what the screen was to show; else empty
};

// Runs the tool (`tool_command()`) on a terminal of its own in a fresh directory laid out as
// `before`, types each keystroke once the screen shows its text and the tool waits for it, and
// collects the screen, standard error (on a pipe of its own), the status and the files. Once
// the run ends, nothing more is typed; when time runs out, the run's process group is killed.
TypedRun run_on_terminal(const std::vector<Keystrokes>& keystrokes, const Tree& before);

// What a person reads on a screen: the text without control sequences and carriage returns,
// each line without the blanks at its end.
std::string as_read(const std::string& screen);

// The bytes as a terminal shows them: each LF as CR LF.
std::string as_terminal_shows(const std::string& bytes);

// The output of a run with the echoes of the first `typed` keystrokes, each after its
// awaited text: what the screen of the same run typed shows, but for the terminal's line ends.
std::string with_echoes(const std::string& out, const std::vector<Keystrokes>& keystrokes,
                        std::size_t typed);

}  // namespace quarnell::tests::e2e
