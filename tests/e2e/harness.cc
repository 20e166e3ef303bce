/*
 * Runs the tool, or any command, as a child process in a freshly laid-out directory, then returns
 * its status, output, error and the tree it left. Every entry point goes through run_command,
 * which lays out the directory, runs the before_start hook, starts the child, and drives the
 * exchange loop. It then reaps the child, snapshots the tree and removes the directory. InputFeed
 * sends the input after a delay. It can also send later input once the output shows an awaited
 * text often enough, which act_at sets up from a stage of the answers.
 */
#include "tests/e2e/harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "tests/e2e/child_process.h"
#include "tests/e2e/working_directory.h"

namespace quarnell::tests::e2e {
namespace {

// What goes to the tool's standard input: the input after its delay, then the later input
// once the output shows what it waits for. The input closes when all is sent, unless held.
class InputFeed {
 public:
  // The control is kept by reference, so it must outlive the feed; run_command holds both for the
  // whole run.
  InputFeed(const std::string& input, const RunControl& control, std::string directory)
      : bytes_(input), control_(control), directory_(std::move(directory)) {}

  // Whether bytes are to be sent now.
  bool ready(std::chrono::steady_clock::time_point started, const std::string& out) {
    if (sent_ < bytes_.size()) {
      return std::chrono::steady_clock::now() >= started + control_.input_delay;
    }
    if (!control_.later || later_sent_) return false;
    const LaterInput& later = *control_.later;
    // The output must end with the text, so the tool is waiting there now, and must have shown it
    // at least `times` times. With times 2, the later input waits for the second showing.
    if (!ends_with(out, later.shown) || count_of(out, later.shown) < later.times) {
      return false;
    }
    // The act runs before any later byte is sent, so its change is in place when the tool reads
    // the answer.
    if (later.act) later.act(directory_);
    bytes_ = later.input;
    sent_ = 0;
    later_sent_ = true;
    return true;
  }
  std::string_view rest() const { return std::string_view(bytes_).substr(sent_); }
  void sent(std::size_t count) { sent_ += count; }
  // Whether standard input is to be closed: everything sent, and nothing held back.
  bool done() const {
    // Standard input stays open while later input is still owed; closing it earlier would give the
    // tool end of input before its prompt.
    return sent_ == bytes_.size() && !control_.hold_input && (!control_.later || later_sent_);
  }

 private:
  std::string bytes_;
  std::size_t sent_ = 0;
  bool later_sent_ = false;
  const RunControl& control_;
  std::string directory_;
};

// Feeds the input and collects standard output and error until both close, or kills the
// tool's process group at a limit of the run.
void exchange(StartedChild& tool, InputFeed& feed, const RunControl& control, Outcome& outcome) {
  ::signal(SIGPIPE, SIG_IGN);
  // With nothing to send, standard input is closed at once, so the tool sees end of file on its
  // first read.
  if (feed.done()) {
    ::close(tool.in);
    tool.in = -1;
  }
  bool out_open = true, err_open = true;
  const auto deadline = outcome.started + kRunTimeLimit;
  while (out_open || err_open) {
    // The negative pid kills the whole process group, and the loop ends on the time or output
    // limit.
    if (std::chrono::steady_clock::now() > deadline ||
        outcome.out.size() + outcome.err.size() > kOutputLimit) {
      ::kill(-tool.pid, SIGKILL);
      break;
    }
    // ready() can run the act and swap in the later bytes, so it is asked once per round and only
    // while standard input is open.
    const bool sending = tool.in >= 0 && feed.ready(outcome.started, outcome.out);
    pollfd fds[3] = {{out_open ? tool.out : -1, POLLIN, 0},
                     {err_open ? tool.err : -1, POLLIN, 0},
                     {sending ? tool.in : -1, POLLOUT, 0}};
    // A descriptor of -1 is ignored by poll. The 10 ms timeout lets the deadline and input delay
    // be checked even when nothing happens, and EINTR just starts another round.
    if (::poll(fds, 3, 10) < 0 && errno != EINTR) break;
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      // Zero means end of file and a negative count an error; either one stops watching that
      // stream.
      if (got <= 0) {
        (i == 0 ? out_open : err_open) = false;
      } else {
        (i == 0 ? outcome.out : outcome.err).append(buffer, static_cast<std::size_t>(got));
      }
    }
    if (control.watch) control.watch(tool.pid, outcome.out);
    if (tool.in >= 0 && fds[2].revents != 0) {
      const std::string_view rest = feed.rest();
      const ssize_t put = ::write(tool.in, rest.data(), rest.size());
      if (put > 0) feed.sent(static_cast<std::size_t>(put));
      // With SIGPIPE ignored, a tool that stopped reading makes write fail instead of killing the
      // harness, and standard input is then closed.
      if (put < 0 || feed.done()) {
        ::close(tool.in);
        tool.in = -1;
      }
    }
  }
  if (tool.in >= 0) ::close(tool.in);
  ::close(tool.out);
  ::close(tool.err);
}

Outcome run_command(const std::string& command, const std::string& input, const Tree& before,
                    const RunControl& control = {}) {
  const std::string directory = lay_out(control.parent, before);
  if (control.before_start) control.before_start(directory);
  Outcome outcome;
  outcome.started = std::chrono::steady_clock::now();
  StartedChild tool = start_child(command, directory, false, control.in_child);
  InputFeed feed(input, control, directory);
  exchange(tool, feed, control, outcome);
  // Reaped only after both output pipes close, so everything the tool wrote has been read.
  reaped(tool.pid, true, outcome);
  outcome.after = tree_below(directory);
  remove_tree(directory);
  return outcome;
}

}  // namespace

std::string tool_command() {
  // The environment variable overrides the built binary.
  if (const char* command = std::getenv("QUARNELL_COMMAND")) return command;
  return QUARNELL_BINARY;
}

std::string data_path(const std::string& name) {
  return std::string(QUARNELL_TEST_DATA) + "/" + name;
}

Tree event_folder() { return Tree{{}, {"event"}}; }

Outcome run_tool(const std::string& input, const Tree& before) {
  return run_command(tool_command(), input, before);
}

Outcome run_tool_with(const std::string& arguments, const std::string& input, const Tree& before) {
  return run_command(tool_command() + " " + arguments, input, before);
}

Outcome run_tool_as(const std::string& command, const std::string& input, const Tree& before) {
  return run_command(command, input, before);
}

Outcome run_tool_controlled(const std::string& input, const Tree& before,
                            const RunControl& control) {
  return run_command(tool_command(), input, before, control);
}

std::optional<std::string> why_calls_cannot_be_traced() {
  if (std::getenv("QUARNELL_COMMAND") != nullptr) {
    return "strace follows the programs this suite was built with";
  }
  if (kSanitizedTool) return "the sanitizers make system calls of their own";
  // Tracing `true` checks that strace is installed and that ptrace is allowed.
  if (std::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0) {
    return "strace cannot trace here (Debian package strace, and ptrace allowed)";
  }
  return std::nullopt;
}

std::string act_at(const Answers& answers, const Stage& stage,
                   const std::function<void(const std::string& directory)>& act,
                   RunControl& control) {
  // With no answers before the stage, the act happens before the tool starts and all input is sent
  // at once.
  if (stage.answers == 0) {
    control.before_start = act;
    return answers.text();
  }
  const std::string first = answers.first(stage.answers);
  // The remaining answers become the later input, sent once stage.shown has appeared stage.times
  // times.
  control.later = LaterInput{stage.shown, stage.times, act, answers.text().substr(first.size())};
  return first;
}

Traced run_and_trace(const std::string& options, const std::string& command,
                     const std::string& input, const Tree& before) {
  char trace_path[] = "/tmp/quarnell-trace-XXXXXX";
  // mkstemp fills in the X's and creates the file; it is closed because strace writes to it by
  // name.
  const int trace_fd = ::mkstemp(trace_path);
  if (trace_fd < 0) throw std::runtime_error("no file for the trace");
  ::close(trace_fd);
  Traced traced;
  traced.outcome =
      run_command("strace -qq " + options + " -o " + trace_path + " " + command, input, before);
  traced.trace = read_file(trace_path);
  ::unlink(trace_path);
  return traced;
}

bool runs_windows_build() {
  const char* windows = std::getenv("QUARNELL_WINDOWS_COMMAND");
  // Counts as the Windows build only when the tool command equals that variable exactly.
  return windows != nullptr && tool_command() == windows;
}

}  // namespace quarnell::tests::e2e
