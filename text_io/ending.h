#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quarnell {

// Failure numbers: each is also the exit status of a run ended by its failure report.
namespace failure {
constexpr int kAccessRefused = 9;
constexpr int kEndOfInput = 24;
constexpr int kNotFound = 29;
constexpr int kCannotOpen = 30;
constexpr int kWriteFailed = 38;
constexpr int kReadFailed = 39;
constexpr int kNoSuchDrive = 42;
constexpr int kInvalidName = 43;
constexpr int kReadOnly = 47;
constexpr int kNotANumber = 59;
constexpr int kBadNumberField = 64;
constexpr int kCheckFailed = 408;
}  // namespace failure

// Carries the ending of a run from wherever it is decided to run_quarnell, which closes every
// open file, writes the line to standard error and returns the status for the process to exit
// with. Interrupts end the run another way: the platform's handler ends the process.
class RunEnded : public std::runtime_error {
 public:
  RunEnded(const std::string& line, int status) : std::runtime_error(line), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

// How the action ended the run, or nothing when it returned.
std::optional<RunEnded> ending_of(const std::function<void()>& action);

// Takes every step even when one ends the run, and reports the first ending met once all are
// taken: a file that fails to close leaves none of the others open, nor output unwritten.
class FirstEnding {
 public:
  void take(const std::function<void()>& step) {
    std::optional<RunEnded> ending = ending_of(step);
    if (!first_) first_ = std::move(ending);
  }
  void report() const {
    if (first_) throw *first_;
  }
  const std::optional<RunEnded>& first() const { return first_; }

 private:
  std::optional<RunEnded> first_;
};

// "Normal ending": exit status 0.
[[noreturn]] void end_run(std::string_view message);

// The system's own abort messages: exit status 1, so that a caller never takes them for success.
[[noreturn]] void abort_run(std::string_view message);

// `what` names the file, or "standard input" for the console.
[[noreturn]] void report_failure(int number, std::string_view what);

// The line of that report, without its line end.
std::string failure_line(int number, std::string_view what);

// Stops the run (failure 408) unless lower <= value <= upper. `position` is which subscript
// of the array it is (1 for the first).
void check_subscript(std::string_view array, int position, std::int64_t value, std::int64_t lower,
                     std::int64_t upper);

// Stops the run (failure 408) when a text handed to an operation (`receiver`) is shorter than
// the operation declares it.
void check_text_length(std::string_view text, std::string_view receiver, std::size_t declared,
                       std::size_t received);

}  // namespace quarnell
