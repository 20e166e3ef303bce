// Starts quarnell.exe in a process group of its own, with the answers that this program reads
// from its standard input; waits until the tool's standard output shows PROMPT and the tool
// waits for input, then sends it a console control event; ends with the tool's exit status,
// its output and error passed through. Test-only: how the Windows control events are
// delivered for real.
//
//   control_event_launcher TOOL break|c PROMPT
//
// Status 125, with a line on standard error, when the event could not be sent or did not
// end the tool within 10 s.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "tests/windows/child_process.h"

namespace {

using quarnell::tests::ChildProcess;
using quarnell::tests::make_pipe;
using quarnell::tests::Pipe;

constexpr DWORD kDeliveryMilliseconds = 10000;

HANDLE own_error_handle = GetStdHandle(STD_ERROR_HANDLE);

void write_all(HANDLE handle, const std::string& bytes) {
  DWORD put = 0;
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
}

[[noreturn]] void give_up(const std::string& why) {
  write_all(own_error_handle,
            "control_event_launcher: " + why + " (error " + std::to_string(GetLastError()) + ")\n");
  std::exit(125);
}

std::string read_all(HANDLE handle) {
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  return bytes;
}

Pipe pipe_or_give_up(bool child_reads) {
  Pipe pipe;
  if (!make_pipe(child_reads, pipe)) give_up("cannot make a pipe");
  return pipe;
}

// Collects what the tool writes to standard error, so that neither pipe fills up.
DWORD WINAPI collect(LPVOID context) {
  auto* pipe = static_cast<std::pair<HANDLE, std::string>*>(context);
  pipe->second = read_all(pipe->first);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[2], "break") != 0 && std::strcmp(argv[2], "c") != 0)) {
    std::fprintf(stderr, "usage: control_event_launcher TOOL break|c PROMPT\n");
    return 2;
  }
  const bool control_c = std::strcmp(argv[2], "c") == 0;
  const std::string prompt = argv[3];
  const std::string answers = read_all(GetStdHandle(STD_INPUT_HANDLE));
  // A new console takes the place of the standard handles: keep this program's own.
  const HANDLE own_output = GetStdHandle(STD_OUTPUT_HANDLE);

  // The events reach the processes of a console: the tool shares a new one made here.
  FreeConsole();
  if (!AllocConsole()) give_up("no console to send the event through");
  const Pipe input = pipe_or_give_up(true), output = pipe_or_give_up(false),
             error = pipe_or_give_up(false);
  // Ctrl-C reaches every process of the console and cannot be sent to one group alone, and a
  // new group starts with it disabled: for Ctrl-C the tool stays in this group, which
  // ignores the event itself.
  ChildProcess tool(std::string("\"") + argv[1] + "\"",
                    {input.child_end, output.child_end, error.child_end},
                    control_c ? 0 : CREATE_NEW_PROCESS_GROUP);
  if (!tool.started()) give_up("cannot start " + std::string(argv[1]));
  // After the start: a child inherits the ignoring of Ctrl-C.
  if (control_c) SetConsoleCtrlHandler(nullptr, TRUE);
  std::pair<HANDLE, std::string> error_pipe{error.ours, ""};
  HANDLE collector = CreateThread(nullptr, 0, collect, &error_pipe, 0, nullptr);

  write_all(input.ours, answers);  // the pipe stays open: the tool waits at its next read
  std::string out;
  char buffer[4096];
  DWORD got = 0;
  while (out.find(prompt) == std::string::npos) {
    if (!ReadFile(output.ours, buffer, sizeof buffer, &got, nullptr) || got == 0) {
      give_up("the tool ended before showing the prompt");
    }
    out.append(buffer, got);
  }
  Sleep(200);  // into its read of the next answer
  if (!GenerateConsoleCtrlEvent(control_c ? CTRL_C_EVENT : CTRL_BREAK_EVENT,
                                control_c ? 0 : tool.id())) {
    tool.terminate(125);
    give_up(std::string("GenerateConsoleCtrlEvent(") +
            (control_c ? "CTRL_C_EVENT" : "CTRL_BREAK_EVENT") + ") failed");
  }
  if (!tool.wait(kDeliveryMilliseconds)) {
    tool.terminate(125);
    give_up(std::string(control_c ? "CTRL_C_EVENT" : "CTRL_BREAK_EVENT") +
            " was sent but did not end the tool within 10 s");
  }
  out += read_all(output.ours);
  CloseHandle(input.ours);
  WaitForSingleObject(collector, INFINITE);
  write_all(own_output, out);
  write_all(own_error_handle, error_pipe.second);
  return static_cast<int>(tool.exit_status());
}
