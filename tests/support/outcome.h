#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace quarnell::tests {

// What a working directory holds: file contents by '/'-separated path, and its folders.
struct Tree {
  Files files;
  std::vector<std::string> directories;
};

// How a run ended and what it left.
struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 + the signal that ended the process
  Tree after;       // every file of the working directory when the run has ended
  std::chrono::milliseconds cpu_time{0};  // of the tool's process, where it ran as one
  // When the tool's process started and ended, where it ran as one.
  std::chrono::steady_clock::time_point started{};
  std::chrono::steady_clock::time_point exited{};
};

// The time from `since` to `until` in whole milliseconds, as the tests compare and show times.
inline long long milliseconds_between(std::chrono::steady_clock::time_point since,
                                      std::chrono::steady_clock::time_point until) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(until - since).count();
}

}  // namespace quarnell::tests
