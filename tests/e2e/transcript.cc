/*
 * Turns a documented console session into the bytes a test expects. Each numbered line goes to the
 * output with a line end added, and is also kept under its number. Each "typed:" line is added to
 * standard input, ending in LF. Each "on standard error:" line is added to the error text, ending
 * in CR LF. read_numbered_records keeps only the numbered lines, for a file shown on its own.
 */
#include "tests/e2e/transcript.h"

#include <regex>
#include <sstream>

#include "series/driver_texts.h"

namespace quarnell::tests::e2e {
namespace {

// Group 1 is the number and group 2 is everything between the bar after it and the bar that ends
// the line. For example, "  3| Enter|" gives 3 and " Enter".
const std::regex kNumbered(R"(^\s*(\d+)\|(.*)\|$)");
const std::regex kTyped(R"(^\s+typed: (.*)$)");
const std::regex kError(R"(^\s+on standard error: (.*)$)");

}  // namespace

Transcript read_transcript(const std::string& text) {
  Transcript transcript;
  std::istringstream lines(text);
  std::string line;
  std::smatch match;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, match, kNumbered)) {
      std::string shown = match[2];
      if (shown.find("*....") != std::string::npos) shown = " " + std::string(kOwnershipLine);
      // The pause message alone ends with a line feed.
      shown += shown == "Hit enter to continue" ? "\n" : "\r\n";
      transcript.out += shown;
      transcript.out_lines[std::stoi(match[1])] = shown;
    } else if (std::regex_match(line, match, kTyped)) {
      const std::string typed = match[1];
      // "(an empty line)" stands for an answer of nothing, so it adds a lone LF to the input.
      transcript.input += (typed == "(an empty line)" ? "" : typed) + "\n";
    } else if (std::regex_match(line, match, kError)) {
      transcript.err += std::string(match[1]) + "\r\n";
    }
  }
  return transcript;
}

std::string read_numbered_records(const std::string& text) {
  std::string bytes;
  std::istringstream lines(text);
  std::string line;
  std::smatch match;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, match, kNumbered)) bytes += std::string(match[2]) + "\r\n";
  }
  return bytes;
}

}  // namespace quarnell::tests::e2e
