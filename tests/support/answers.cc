#include "tests/support/answers.h"

namespace quarnell::tests {
namespace {

// Only a lower-case y is yes.
bool is_yes(const std::string& answer) { return !answer.empty() && answer[0] == 'y'; }

}  // namespace

bool Answers::snow_factor_asked() const { return is_yes(snow); }
bool Answers::rate_asked() const { return is_yes(disaggregation); }

std::vector<std::string> Answers::lines() const {
  std::vector<std::string> lines = {events, months, start, snow};
  if (snow_factor_asked()) lines.push_back(snow_factor);
  lines.insert(lines.end(), {evaporation, disaggregation});
  if (rate_asked()) lines.push_back(rate);
  lines.insert(lines.end(), {reporting_step, reservoir, wetland, diversions, lake, ice, basin});
  lines.insert(lines.end(), pauses.begin(), pauses.end());
  return lines;
}

std::string Answers::text(const std::string& line_end) const {
  std::string input;
  for (const std::string& line : lines()) input += line + line_end;
  return input;
}

std::string Answers::first(std::size_t count) const {
  std::string input;
  const std::vector<std::string> all = lines();
  for (std::size_t line = 0; line < count && line < all.size(); ++line) input += all[line] + "\n";
  return input;
}

Answers plain_series(int events, int months, const std::string& start) {
  Answers answers;
  answers.events = std::to_string(events);
  answers.months = std::to_string(months);
  answers.start = start;
  answers.snow = "n";
  answers.evaporation = "n";
  return answers;
}

}  // namespace quarnell::tests
