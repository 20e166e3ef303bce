#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quarnell::tests {

// The questions of the dialogue, in the order the tool asks them; a pause counts as one.
enum class Question {
  kEvents,
  kMonths,
  kStart,
  kSnow,
  kSnowFactor,
  kEvaporation,
  kDisaggregation,
  kRate,
  kReportingStep,
  kReservoir,
  kWetland,
  kDiversions,
  kLake,
  kIce,
  kBasin,
  kPause,
};

// A question the answers lead to, and its answer.
struct Asked {
  Question question;
  std::string answer;
};

// The answers of one run, one line each, in the order the tool asks. The defaults are those
// of the documented example event file: one one-month event from 2015 01 01 00, snow melt and
// evaporation yes, every other question no, a reporting step of 1, basin gr10k, Enter at both
// pauses.
struct Answers {
  std::string events = "1";
  std::string months = "1";
  std::string start = "2015 01 01 00";
  std::string snow = "y";
  std::string snow_factor = "1.0";  // typed only when the snow answer is yes
  std::string evaporation = "y";
  std::string disaggregation = "n";
  std::string rate = "2.5";  // typed only when the disaggregation answer is yes
  std::string reporting_step = "1";
  std::string reservoir = "n";
  std::string wetland = "n";
  std::string diversions = "n";
  std::string lake = "n";
  std::string ice = "n";
  std::string basin = "gr10k";
  std::vector<std::string> pauses = {"", ""};

  // Whether the answers lead to the questions of the snow conversion factor and the rate.
  bool snow_factor_asked() const;
  bool rate_asked() const;
  // The questions these answers lead to, in order, each with its answer: where the order of
  // the dialogue is said.
  std::vector<Asked> asked() const;
  // The lines typed, without their line ends.
  std::vector<std::string> lines() const;
  // Standard input: every answer followed by `line_end`.
  std::string text(const std::string& line_end = "\n") const;
  // The first `count` answers alone, as when the input ends early.
  std::string first(std::size_t count) const;
};

// The run most tests make: `events` events of `months` months from `start`, every model
// question answered no, otherwise as the defaults.
Answers plain_series(int events, int months = 1, const std::string& start = "2015 01 01 00");

// How many answers come before the start text, the basin name and the second pause.
constexpr std::size_t kAnswersBeforeStart = 2;
constexpr std::size_t kPlainAnswersBeforeBasin = 12;
constexpr std::size_t kPlainAnswersBeforeSecondPause = 14;

}  // namespace quarnell::tests
