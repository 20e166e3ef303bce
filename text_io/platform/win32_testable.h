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

// What the console control handler does for the event (CTRL_C_EVENT, CTRL_CLOSE_EVENT...):
// a wait for a held file ends at once, and once the run lets the interrupt through, the
// interrupt's line goes to standard error and the process ends with its status. It waits
// while the run is busy, and never returns.
void end_run_for_console_event(unsigned long event);

}  // namespace quarnell::platform
