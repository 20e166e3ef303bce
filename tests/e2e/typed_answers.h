#pragma once

#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/e2e/terminal.h"
#include "tests/support/answers.h"

// The dialogue's answers as a person types them on a terminal.
namespace quarnell::tests::e2e {

// The keys typed. Return sends CR, which ends a line: the POSIX terminal reads it as LF, the
// console gives CR LF. The others are interrupt, quit and, at the start of a line, the end of
// input.
constexpr char kReturn = '\r';
constexpr char kControlC = '\x03';
constexpr char kControlBackslash = '\x1c';
constexpr char kControlD = '\x04';

// `line` and Return, typed once the screen shows `awaited`; echoed as the line and its end.
Keystrokes typed_line(const std::string& awaited, const std::string& line);

// One key alone, typed once the screen shows `awaited`, with no echo among the tool's output:
// the terminal shows no end of input, and an interrupt ends the output.
Keystrokes typed_key(const std::string& awaited, char key);

// Each of the answers typed once its question shows, and Return at each pause.
std::vector<Keystrokes> typed_answers(const Answers& answers);

}  // namespace quarnell::tests::e2e
