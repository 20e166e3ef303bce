#include "tests/e2e/terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "tests/e2e/child_process.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/reads_input.h"
#include "tests/e2e/working_directory.h"
#include "tests/support/event_records.h"

namespace quarnell::tests::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Under the emulator, how long the screen stays still before keys are typed at a question:
// its console host takes keys whether or not the tool reads yet.
constexpr auto kStillScreen = std::chrono::milliseconds(100);
constexpr unsigned short kRows = 24;
constexpr unsigned short kColumns = 80;

// Whether the tool waits for keys. The POSIX build reads the terminal itself and waits in
// that read. For the Windows build the emulator's console host reads the terminal, once it
// has taken it out of line editing as the tool first reads (keys typed before then are edited
// by the terminal, and Return reaches the console host as LF, which ends no line there); the
// tool is taken to have gone on to its read once the screen has been still for a moment.
bool waits_for_keys(const TerminalChild& tool, Clock::time_point last_shown) {
  if (!runs_windows_build()) return waits_for_input(tool.pid);
  termios modes{};
  return ::tcgetattr(tool.terminal, &modes) == 0 && (modes.c_lflag & ICANON) == 0 &&
         Clock::now() - last_shown >= kStillScreen;
}

// Whether the screen, from where the keys before were typed, shows the awaited text last.
bool shows(const std::string& screen, std::size_t from, const std::string& awaited) {
  return ends_with(as_read(screen.substr(from)), as_read(awaited));
}

// Reads what is ready into `into`; false once the other side is closed (on a terminal, once
// no process has it open any more).
bool read_ready(int fd, std::string& into) {
  char buffer[4096];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) return true;
  if (got <= 0) return false;
  into.append(buffer, static_cast<std::size_t>(got));
  return true;
}

void type(int terminal, const std::string& keys) {
  std::size_t sent = 0;
  while (sent < keys.size()) {
    const ssize_t put = ::write(terminal, keys.data() + sent, keys.size() - sent);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    sent += static_cast<std::size_t>(put);
  }
}

// Shows the screen and standard error as they come, and types each keystroke when asked for
// it, until the run has ended and its terminal and standard error are closed, or a limit of
// the run is met.
void exchange(const std::vector<Keystrokes>& keystrokes, const TerminalChild& tool, TypedRun& run) {
  Outcome& outcome = run.outcome;
  std::string& screen = outcome.out;
  std::size_t awaited_from = 0;
  bool screen_open = true, err_open = true;
  Clock::time_point last_shown = outcome.started;
  bool ended = false;
  const auto deadline = outcome.started + kRunTimeLimit;
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (!ended) ended = reaped(tool.pid, false, outcome);
    if (ended && !screen_open && !err_open) return;
    if (now > deadline || screen.size() + outcome.err.size() > kOutputLimit) {
      ::kill(-tool.pid, SIGKILL);
      run.stalled =
          run.typed < keystrokes.size() ? keystrokes[run.typed].awaited : "the end of the run";
      if (!ended) reaped(tool.pid, true, outcome);
      return;
    }
    pollfd ready[2] = {{screen_open ? tool.terminal : -1, POLLIN, 0},
                       {err_open ? tool.err : -1, POLLIN, 0}};
    if (::poll(ready, 2, 10) < 0 && errno != EINTR) return;
    if (ready[0].revents != 0) {
      screen_open = read_ready(tool.terminal, screen);
      last_shown = Clock::now();
    }
    if (ready[1].revents != 0) err_open = read_ready(tool.err, outcome.err);
    if (!ended && run.typed < keystrokes.size() &&
        shows(screen, awaited_from, keystrokes[run.typed].awaited) &&
        waits_for_keys(tool, last_shown)) {
      type(tool.terminal, keystrokes[run.typed].keys);
      awaited_from = screen.size();
      ++run.typed;
    }
  }
}

}  // namespace

TypedRun run_on_terminal(const std::vector<Keystrokes>& keystrokes, const Tree& before) {
  const std::string directory = lay_out("/tmp", before);
  TypedRun run;
  run.outcome.started = Clock::now();
  const TerminalChild tool = start_on_terminal(tool_command(), directory, kRows, kColumns);
  exchange(keystrokes, tool, run);
  ::close(tool.terminal);
  ::close(tool.err);
  run.outcome.after = tree_below(directory);
  remove_tree(directory);
  return run;
}

std::string as_read(const std::string& screen) {
  std::string text;
  for (std::size_t at = 0; at < screen.size(); ++at) {
    const char c = screen[at];
    if (c == '\x1b') {
      // A control sequence: ESC [ parameters final byte, or ESC and one byte.
      if (at + 1 < screen.size() && screen[at + 1] == '[') {
        at += 2;
        while (at < screen.size() && !(screen[at] >= '@' && screen[at] <= '~')) ++at;
      } else {
        ++at;
      }
      continue;
    }
    if (c == '\r') continue;
    if (c == '\n') {
      while (!text.empty() && text.back() == ' ') text.pop_back();
    }
    text += c;
  }
  return text;
}

std::string as_terminal_shows(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

std::string with_echoes(const std::string& out, const std::vector<Keystrokes>& keystrokes,
                        std::size_t typed) {
  std::string screen = out;
  std::size_t from = 0;
  for (std::size_t k = 0; k < typed && k < keystrokes.size(); ++k) {
    const std::size_t at = screen.find(keystrokes[k].awaited, from);
    if (at == std::string::npos) break;
    from = at + keystrokes[k].awaited.size();
    screen.insert(from, keystrokes[k].echo);
    from += keystrokes[k].echo.size();
  }
  return screen;
}

}  // namespace quarnell::tests::e2e
