#pragma once

// Windows only: what platform_win32.cc offers its tests directly, so that they can give it
// what wine cannot make: a file being deleted, a console window that closes.
namespace quarnell::platform {

// Whether another program's passing hold explains a refused opening, so that the opening is
// worth waiting for. `open_error` is the opening's error; `attributes` what GetFileAttributes
// then gave for the path, with `attributes_error` its error when it gave
// INVALID_FILE_ATTRIBUTES; `listed` whether the file's folder lists it.
bool refused_by_a_passing_hold(unsigned long open_error, unsigned long attributes,
                               unsigned long attributes_error, bool listed);

// What a read of standard input that gave no byte means: the end of the input, a read to make
// again (at once, or after a moment for a pipe left non-blocking), or a failure. `succeeded`
// is what ReadFile returned, `error` the last error after it (set to 0 before it), `console`
// whether standard input is a console. A console read that Ctrl-C cuts short fails, or on some
// systems succeeds with nothing read, with ERROR_OPERATION_ABORTED: it is made again, once the
// control handler has had its moment to end the run.
enum class InputAfterNoByte { kEnd, kReadAgain, kReadAgainLater, kFailed };
InputAfterNoByte input_after_no_byte(bool succeeded, unsigned long error, bool console);

// What the console control handler does for the event (CTRL_C_EVENT, CTRL_CLOSE_EVENT...):
// a wait for a held file ends at once, and once the run lets the interrupt through, the
// interrupt's line goes to standard error and the process ends with its status. It waits
// while the run is busy, and never returns.
void end_run_for_console_event(unsigned long event);

}  // namespace quarnell::platform
