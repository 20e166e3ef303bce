#pragma once

#include <map>
#include <string>

namespace quarnell::tests::e2e {

// A console session written out as numbered lines between bars, with the user's answers on
// "typed:" lines and the end message on an "on standard error:" line.
struct Transcript {
  std::string input;
  std::string out;
  std::map<int, std::string> out_lines;  // the lines of `out` by their numbers there
  std::string err;
};

// Reads such a session. Dots in the banner's ownership line stand for the tool's own text.
Transcript read_transcript(const std::string& text);

// Reads a file shown as numbered records between bars into its bytes, CR LF after each.
std::string read_numbered_records(const std::string& text);

}  // namespace quarnell::tests::e2e
