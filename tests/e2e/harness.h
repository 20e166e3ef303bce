#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/answers.h"
#include "tests/support/event_records.h"
#include "tests/support/files.h"
#include "tests/support/outcome.h"

namespace quarnell::tests::e2e {

// The command that starts the tool: QUARNELL_COMMAND (so that the same cases can run the
// Windows build under an emulator), else the binary this suite was built with.
std::string tool_command();

// What a run of the tool may take before the test ends it, killing its process group: one that
// hangs, or that writes without end (a pause shown again and again), fails at these limits
// instead of holding up the suite or filling the machine's memory.
constexpr auto kRunTimeLimit = std::chrono::seconds(120);
constexpr std::size_t kOutputLimit = std::size_t{64} << 20;

// What each pause shows.
constexpr char kPauseShown[] = "Hit enter to continue\n";

// Runs the tool in a fresh temporary directory laid out as `before`, with `input` on
// standard input, started by `tool_command()`.
Outcome run_tool(const std::string& input, const Tree& before);

// The same with arguments after the tool's command.
Outcome run_tool_with(const std::string& arguments, const std::string& input, const Tree& before);

// The same with another command line, such as the other platform's build.
Outcome run_tool_as(const std::string& command, const std::string& input, const Tree& before);

// Whether the runs above start the Windows build: QUARNELL_COMMAND is the command named by
// QUARNELL_WINDOWS_COMMAND. Its pause runs commands through cmd.exe instead of /bin/sh.
bool runs_windows_build();

// Whether the tool is built with the sanitizers, as this suite is: they make system calls of
// their own, and test memory through a pipe that cannot be made when no descriptor is left.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedTool = true;
#else
constexpr bool kSanitizedTool = false;
#endif

// Why strace cannot follow the system calls of the programs this suite was built with, or
// nothing when it can: another command is tested (QUARNELL_COMMAND), the sanitizers' own calls
// would be among them, or strace cannot trace here.
std::optional<std::string> why_calls_cannot_be_traced();

// A run of `command` under strace (quiet, with `options`) in a directory laid out as `before`,
// and the trace strace wrote of it.
struct Traced {
  Outcome outcome;
  std::string trace;
};
Traced run_and_trace(const std::string& options, const std::string& command,
                     const std::string& input, const Tree& before);

// Input sent once standard output shows something: the tool waits at a question meanwhile.
struct LaterInput {
  std::string shown;  // standard output ends with this, for the `times`th time
  std::size_t times = 1;
  // Runs in the test first, with the working directory: holds a file, say.
  std::function<void(const std::string& directory)> act;
  std::string input;
};

// What fault and interrupt tests control in a run.
struct RunControl {
  // Runs in the child, in its working directory, just before the tool starts: limits, mounts,
  // permissions.
  std::function<void()> in_child;
  // Runs in the test with the working directory, laid out, before the tool starts.
  std::function<void(const std::string& directory)> before_start;
  // Called whenever output arrives or 10 ms pass, with standard output so far; may signal.
  std::function<void(int pid, const std::string& out)> watch;
  // Standard input stays open once `input` is sent, so that the tool waits at its next read.
  bool hold_input = false;
  // How long after the start the first byte of `input` is sent.
  std::chrono::milliseconds input_delay{0};
  // Sent after `input`, once the output shows what it waits for.
  std::optional<LaterInput> later;
  // The directory in which the working directory is made.
  std::string parent = "/tmp";
};
Outcome run_tool_controlled(const std::string& input, const Tree& before,
                            const RunControl& control);

// Where a run stands when the test acts on its working directory: before the tool starts (no
// answers given, nothing shown), or once `answers` answers are given and the tool shows
// `shown` for the `times`th time and waits for the next.
struct Stage {
  std::size_t answers;
  const char* shown;
  std::size_t times;
};
constexpr Stage kAtTheStart{0, "", 0};
constexpr Stage kAfterTheStartText{kAnswersBeforeStart, "radar files work\r\n", 1};
constexpr Stage kAfterTheBasinName{kPlainAnswersBeforeBasin, "8 char max\r\n\r\n", 1};
constexpr Stage kAfterTheSecondPause{kPlainAnswersBeforeSecondPause, kPauseShown, 2};

// Sets `control` to call `act` with the working directory at `stage` of a run given
// `answers`; returns the input to send first, the rest following once `act` is done.
std::string act_at(const Answers& answers, const Stage& stage,
                   const std::function<void(const std::string& directory)>& act,
                   RunControl& control);

// The usual working directory: an `event` folder and nothing else.
Tree event_folder();

// A file of the test data (tests/e2e/data).
std::string data_path(const std::string& name);

}  // namespace quarnell::tests::e2e
