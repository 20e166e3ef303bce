/*
 * Turns the fields of Answers into the lines the dialogue asks for. asked() builds the ordered
 * list, leaving out the snow factor and the rate when their gating answers are not yes, and ends
 * with one entry per pause. lines(), text() and first() all derive from it, so a change to the
 * dialogue's order is made in asked() alone. plain_series sets the counts and start and turns snow
 * and evaporation to no.
 */
#include "tests/support/answers.h"

namespace quarnell::tests {
namespace {

// Only a lower-case y is yes.
bool is_yes(const std::string& answer) { return !answer.empty() && answer[0] == 'y'; }

}  // namespace

bool Answers::snow_factor_asked() const { return is_yes(snow); }
bool Answers::rate_asked() const { return is_yes(disaggregation); }

std::vector<Asked> Answers::asked() const {
  std::vector<Asked> asked = {{Question::kEvents, events},
                              {Question::kMonths, months},
                              {Question::kStart, start},
                              {Question::kSnow, snow}};
  // With the defaults, snow "y" and disaggregation "n" give 14 questions and two pauses, 16 lines.
  // A plain series gives 15, which is where kPlainAnswersBeforeBasin (12) and
  // kPlainAnswersBeforeSecondPause (14) come from.
  if (snow_factor_asked()) asked.push_back({Question::kSnowFactor, snow_factor});
  asked.insert(asked.end(), {{Question::kEvaporation, evaporation},
                             {Question::kDisaggregation, disaggregation}});
  if (rate_asked()) asked.push_back({Question::kRate, rate});
  asked.insert(asked.end(), {{Question::kReportingStep, reporting_step},
                             {Question::kReservoir, reservoir},
                             {Question::kWetland, wetland},
                             {Question::kDiversions, diversions},
                             {Question::kLake, lake},
                             {Question::kIce, ice},
                             {Question::kBasin, basin}});
  for (const std::string& pause : pauses) asked.push_back({Question::kPause, pause});
  return asked;
}

std::vector<std::string> Answers::lines() const {
  std::vector<std::string> lines;
  for (const Asked& question : asked()) lines.push_back(question.answer);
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
  // A count beyond the number of lines stops at the last one. Each line always ends in LF, unlike
  // text, which takes its line end as an argument.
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
