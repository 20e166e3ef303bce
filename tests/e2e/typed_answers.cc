#include "tests/e2e/typed_answers.h"

namespace quarnell::tests::e2e {
namespace {

// What each question shows last: enough of it to tell it from the one before.
const std::string kEvents = " Enter the no of events to create:\r\n";
const std::string kMonths = " need month-long events for some reason\r\n";
const std::string kStart = " please stick with this convention so radar files work\r\n";
const std::string kTemperatureNote = "  Note: temperature data needed for this option\r\n";
const std::string kSnow =
    "  will you be running the snow melt  routines? y/n\r\n" + kTemperatureNote;
const std::string kSnowFactor = " e.g.  1.0 is snow wat. eq. in mm, 25. if in inches\r\n\r\n";
const std::string kEvaporation =
    "  will you be running the evaporation routines? y/n\r\n" + kTemperatureNote;
const std::string kDisaggregation = "  will you be disaggregating precipitation? y/n\r\n";
const std::string kRate = " what is your disaggregation rate mm/hr ?\r\n";
const std::string kReportingStep = " This should not be shorted than the str file Dt\r\n";
const std::string kReservoir = "  will you be using reservoir/lake inflow files? y/n\r\n";
const std::string kWetland = "  will you be using wetland coupling? y/n\r\n";
const std::string kDiversionNote = "  Note: diversion data needed for this option\r\n";
const std::string kDiversions = "  will you be using diversions? y/n\r\n" + kDiversionNote;
const std::string kLake = "  will you be running lake evaporation? y/n\r\n" + kDiversionNote;
const std::string kIce = "  will you be using ice factors? y/n\r\n" + kDiversionNote;
const std::string kBasin = " name of shd & par files: eg. gr10k, saug 8 char max\r\n\r\n";

}  // namespace

Keystrokes typed_line(const std::string& awaited, const std::string& line) {
  return {awaited, line + kReturn, line + "\n"};
}

Keystrokes typed_key(const std::string& awaited, char key) { return {awaited, {key}, ""}; }

std::vector<Keystrokes> typed_answers(const Answers& answers) {
  std::vector<Keystrokes> typed = {
      typed_line(kEvents, answers.events), typed_line(kMonths, answers.months),
      typed_line(kStart, answers.start), typed_line(kSnow, answers.snow)};
  if (answers.snow_factor_asked()) typed.push_back(typed_line(kSnowFactor, answers.snow_factor));
  typed.push_back(typed_line(kEvaporation, answers.evaporation));
  typed.push_back(typed_line(kDisaggregation, answers.disaggregation));
  if (answers.rate_asked()) typed.push_back(typed_line(kRate, answers.rate));
  typed.insert(typed.end(),
               {typed_line(kReportingStep, answers.reporting_step),
                typed_line(kReservoir, answers.reservoir), typed_line(kWetland, answers.wetland),
                typed_line(kDiversions, answers.diversions), typed_line(kLake, answers.lake),
                typed_line(kIce, answers.ice), typed_line(kBasin, answers.basin)});
  for (const std::string& pause : answers.pauses) typed.push_back(typed_line(kPauseShown, pause));
  return typed;
}

}  // namespace quarnell::tests::e2e
