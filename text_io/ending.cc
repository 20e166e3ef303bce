/*
 * Builds the lines and statuses that end a run and throws them as RunEnded. report_failure uses
 * the failure number as the status. end_run gives status 0 and abort_run gives status 1. Both
 * checks throw status 408, with their own check number inside the line. ending_of catches only
 * RunEnded, so any other exception passes through it.
 */
#include "text_io/ending.h"

namespace quarnell {
namespace {

// Numbers without a case of their own get the general description.
const char* describe(int number) {
  switch (number) {
    case failure::kAccessRefused:
      return "access to the file is refused, even for reading";
    case failure::kEndOfInput:
      return "the input ended before the read was done";
    case failure::kNotFound:
      return "the file, or a directory on its path, does not exist";
    case failure::kCannotOpen:
      return "the file cannot be opened";
    case failure::kWriteFailed:
      return "a record cannot be written";
    case failure::kReadFailed:
      return "a record cannot be read";
    case failure::kNoSuchDrive:
      return "the drive does not exist";
    case failure::kInvalidName:
      return "the file name is not valid";
    case failure::kReadOnly:
      return "a write to a file that could only be opened for reading";
    case failure::kNotANumber:
      return "the answer is not a number";
    case failure::kBadNumberField:
      return "a number field holds a character that is not part of a number";
    default:
      return "the operation failed";
  }
}

// The status is 408 whatever the check number; for example, check 10 gives a line beginning
// "failure 408, check 10: ".
[[noreturn]] void stop_check(int kind, const std::string& words) {
  throw RunEnded("failure 408, check " + std::to_string(kind) + ": " + words,
                 failure::kCheckFailed);
}

}  // namespace

std::optional<RunEnded> ending_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunEnded& ending) {
    return ending;
  }
  return std::nullopt;
}

void end_run(std::string_view message) { throw RunEnded(std::string(message), 0); }

void abort_run(std::string_view message) { throw RunEnded(std::string(message), 1); }

// Example: failure_line(29, "a.txt") gives "failure 29: the file, or a directory on its path, does
// not exist: a.txt".
std::string failure_line(int number, std::string_view what) {
  return "failure " + std::to_string(number) + ": " + describe(number) + ": " + std::string(what);
}

void report_failure(int number, std::string_view what) {
  throw RunEnded(failure_line(number, what), number);
}

void check_subscript(std::string_view array, int position, std::int64_t value, std::int64_t lower,
                     std::int64_t upper) {
  // The bounds are inclusive. With lower 1 and upper 5, the values 1 and 5 pass, 0 stops with
  // check 11 and 6 stops with check 10.
  if (value >= lower && value <= upper) return;
  const std::string subscript = "subscript " + std::to_string(position) + " of the array " +
                                std::string(array) + " has the value " + std::to_string(value);
  if (value < lower) {
    stop_check(11, subscript + ", less than the lower bound " + std::to_string(lower));
  }
  stop_check(10, subscript + ", greater than the upper bound " + std::to_string(upper));
}

void check_text_length(std::string_view text, std::string_view receiver, std::size_t declared,
                       std::size_t received) {
  // Only a shorter text stops the run; an equal or longer one passes.
  if (received < declared) {
    stop_check(19, "the text " + std::string(text) + " handed to " + std::string(receiver) +
                       " is " + std::to_string(received) +
                       " characters long, shorter than its declared length " +
                       std::to_string(declared));
  }
}

}  // namespace quarnell
