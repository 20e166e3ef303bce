/*
 * Turns a run's answers into the keystrokes a terminal test types. Each answer is sent with Return
 * only once the screen shows the text its question prints last, so the input never runs ahead of
 * the prompt. typed_answers walks Answers::asked(), which already leaves out the snow-factor and
 * rate questions when they are not asked. Each question is mapped to its trailing prompt text, and
 * every pause waits for kPauseShown.
 */
#include "tests/e2e/typed_answers.h"

namespace quarnell::tests::e2e {
namespace {

// What each question shows last: enough of it to tell it from the one before.
std::string shown_last(Question question) {
  // Several y/n prompts end with the same note, so the note is appended to each one's question
  // line. The awaited text then covers the whole prompt, not just its question.
  const std::string temperature_note = "  Note: temperature data needed for this option\r\n";
  const std::string diversion_note = "  Note: diversion data needed for this option\r\n";
  switch (question) {
    case Question::kEvents:
      return " Enter the no of events to create:\r\n";
    case Question::kMonths:
      return " need month-long events for some reason\r\n";
    case Question::kStart:
      return " please stick with this convention so radar files work\r\n";
    case Question::kSnow:
      return "  will you be running the snow melt  routines? y/n\r\n" + temperature_note;
    case Question::kSnowFactor:
      return " e.g.  1.0 is snow wat. eq. in mm, 25. if in inches\r\n\r\n";
    case Question::kEvaporation:
      return "  will you be running the evaporation routines? y/n\r\n" + temperature_note;
    case Question::kDisaggregation:
      return "  will you be disaggregating precipitation? y/n\r\n";
    case Question::kRate:
      return " what is your disaggregation rate mm/hr ?\r\n";
    case Question::kReportingStep:
      return " This should not be shorted than the str file Dt\r\n";
    case Question::kReservoir:
      return "  will you be using reservoir/lake inflow files? y/n\r\n";
    case Question::kWetland:
      return "  will you be using wetland coupling? y/n\r\n";
    case Question::kDiversions:
      return "  will you be using diversions? y/n\r\n" + diversion_note;
    case Question::kLake:
      return "  will you be running lake evaporation? y/n\r\n" + diversion_note;
    case Question::kIce:
      return "  will you be using ice factors? y/n\r\n" + diversion_note;
    case Question::kBasin:
      return " name of shd & par files: eg. gr10k, saug 8 char max\r\n\r\n";
    case Question::kPause:
      // A pause breaks out of the switch so the return below covers it.
      break;
  }
  return kPauseShown;
}

}  // namespace

Keystrokes typed_line(const std::string& awaited, const std::string& line) {
  // The keys sent end with kReturn (CR), while the expected echo ends with LF, as the terminal
  // shows it.
  return {awaited, line + kReturn, line + "\n"};
}

Keystrokes typed_key(const std::string& awaited, char key) { return {awaited, {key}, ""}; }

std::vector<Keystrokes> typed_answers(const Answers& answers) {
  std::vector<Keystrokes> typed;
  for (const Asked& asked : answers.asked()) {
    typed.push_back(typed_line(shown_last(asked.question), asked.answer));
  }
  return typed;
}

}  // namespace quarnell::tests::e2e
