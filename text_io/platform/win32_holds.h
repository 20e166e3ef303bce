#pragma once

// Windows only: which refusals of an opening another program's passing hold explains, so that
// the opening is worth waiting for. Apart from the system, so that tests can give it what
// Windows reports of files that a test cannot make (one being deleted).
namespace quarnell::platform {

// `open_error` is the opening's error; `attributes` what GetFileAttributes then gave for the
// path, with `attributes_error` its error when it gave INVALID_FILE_ATTRIBUTES.
bool refused_by_a_passing_hold(unsigned long open_error, unsigned long attributes,
                               unsigned long attributes_error);

}  // namespace quarnell::platform
