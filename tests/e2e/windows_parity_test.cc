// The Windows build against this platform's build: for the same answers and the same files
// beforehand, the same bytes on standard output and standard error, the same exit status and
// the same files afterwards. Runs when QUARNELL_WINDOWS_COMMAND starts the Windows build (under
// an emulator on this machine).
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/documented_run.h"
#include "tests/e2e/harness.h"

namespace quarnell::tests::e2e {
namespace {

// One comparison: a name that SCOPED_TRACE shows when a check fails, the bytes sent to standard
// input, and the folders and files laid out before the run.
struct ParityCase {
  const char* name;
  std::string input;
  Tree before;
};

std::vector<ParityCase> parity_cases() {
  const std::string session = documented_session().input;
  const std::string one_event = plain_series(1).text();
  // Yes to snow and disaggregation brings in the snow-factor and rate questions, so this case
  // answers every question. The rate stays at its default of "2.5".
  Answers every_option = plain_series(3, 1, "2015 11 01 00");
  every_option.snow = every_option.evaporation = every_option.disaggregation = "y";
  every_option.snow_factor = "25.";
  every_option.reporting_step = "3";
  every_option.reservoir = every_option.wetland = every_option.diversions = "y";
  every_option.lake = every_option.ice = "y";
  every_option.basin = "saug";
  Answers rate_of_a_hundred = plain_series(1);
  rate_of_a_hundred.disaggregation = "y";
  rate_of_a_hundred.rate = "100";
  // Keeps event_folder's folders but replaces all of its files with leftovers. These include a
  // 500-byte list line and a scratch file ending in LF alone.
  Tree earlier_run = event_folder();
  earlier_run.files = {{"evt_info.txt", "kept as it is\r\n"},
                       {"event/events_to_follow.txt", std::string(500, 'x') + "\r\n"},
                       {"temp3.fls", "left over\n"}};
  // Several cases cut the input short with first(n). For example, first(3) gives only the events,
  // months and start answers, and "two\n" is a single line where a number is awaited.
  return {
      {"the documented session", session, event_folder()},
      {"monthly events over a year end, every option, CR LF answers", every_option.text("\r\n"),
       event_folder()},
      {"files left by an earlier run", one_event, earlier_run},
      {"no event folder", one_event, Tree{}},
      {"letters where a number is asked", "two\n", event_folder()},
      {"input that ends at a question", plain_series(2, 12).first(2), event_folder()},
      {"months per event other than 1 or 12", plain_series(1, 5).first(3), event_folder()},
      {"a start that is not a date", plain_series(1, 1, "2015 25 01 00").first(3), event_folder()},
      {"a rate the event file cannot hold", rate_of_a_hundred.text(), event_folder()},
  };
}

TEST(WindowsParity, SameAnswersGiveTheSameBytes) {
  // With the variable unset, the whole test is skipped rather than failed.
  const char* windows = std::getenv("QUARNELL_WINDOWS_COMMAND");
  if (windows == nullptr) GTEST_SKIP() << "QUARNELL_WINDOWS_COMMAND does not name a Windows build";
  for (const ParityCase& c : parity_cases()) {
    SCOPED_TRACE(c.name);
    // Both builds get identical input and an identical starting tree. Each check puts the Windows
    // result first and this platform's result as the reference.
    const Outcome here = run_tool_as(QUARNELL_BINARY, c.input, c.before);
    const Outcome there = run_tool_as(windows, c.input, c.before);
    EXPECT_EQ(there.out, here.out);
    EXPECT_EQ(there.err, here.err);
    EXPECT_EQ(there.status, here.status);
    EXPECT_EQ(there.after.directories, here.after.directories);
    EXPECT_EQ(there.after.files, here.after.files);
  }
}

}  // namespace
}  // namespace quarnell::tests::e2e
