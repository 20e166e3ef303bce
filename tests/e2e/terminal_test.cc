// The dialogue typed on a terminal, as a person answers it: each answer once its question
// shows, then Return, and the control keys at a question or a pause. Standard input and output
// are the tool's controlling terminal (under the emulator, a console that its console host
// draws there); standard error stays on a pipe, so that its bytes compare exactly.
#include "tests/e2e/terminal.h"

#include <gtest/gtest.h>

#include "tests/e2e/documented_run.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/reads_input.h"
#include "tests/e2e/typed_answers.h"
#include "tests/support/case_name.h"
#include "tests/support/whole_records.h"

namespace quarnell::tests::e2e {
namespace {

// Keys are typed once the POSIX build waits in a read of the terminal, as the system shows it.
class OnATerminal : public testing::Test {
 protected:
  void SetUp() override {
    if (runs_windows_build()) return;
    if (const auto why = why_reads_cannot_be_seen()) GTEST_SKIP() << *why;
  }
};

// Types the keystrokes and pipes `piped_input` in: both runs end alike and leave the same
// files, and the screen shows the piped run's output with the typed lines echoed.
TypedRun expect_typed_as_piped(const std::vector<Keystrokes>& keystrokes,
                               const std::string& piped_input) {
  const Outcome piped = run_tool(piped_input, event_folder());
  TypedRun typed = run_on_terminal(keystrokes, event_folder());
  EXPECT_EQ(typed.stalled, "") << as_read(typed.outcome.out);
  EXPECT_EQ(typed.outcome.status, piped.status);
  EXPECT_EQ(typed.outcome.err, piped.err);
  EXPECT_EQ(typed.outcome.after.files, piped.after.files);
  EXPECT_EQ(typed.outcome.after.directories, piped.after.directories);
  const std::string screen = with_echoes(piped.out, keystrokes, typed.typed);
  if (runs_windows_build()) {
    // The console host draws the screen with control sequences and line ends of its own.
    EXPECT_EQ(as_read(typed.outcome.out), as_read(screen));
  } else {
    EXPECT_EQ(typed.outcome.out, as_terminal_shows(screen));
  }
  return typed;
}

class TerminalDialogue : public OnATerminal {};

TEST_F(TerminalDialogue, TheDocumentedSessionEndsAsPiped) {
  Answers documented;
  documented.events = "2";
  documented.months = "12";
  documented.disaggregation = "y";
  const TypedRun run = expect_typed_as_piped(typed_answers(documented), documented_session().input);
  EXPECT_EQ(run.outcome.err, documented_session().err);
  EXPECT_EQ(run.typed, documented.lines().size());
}

struct TypedCase {
  const char* name;
  Answers answers;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

// Answers that the event files hold, and answers that they cannot (a start that is no date, a
// rate or a step too wide for its field, no basin name): however the tool takes them, it
// takes them typed as it takes them piped.
std::vector<TypedCase> typed_cases() {
  const Answers plain = plain_series(3);
  std::vector<TypedCase> cases = {{"PlainSeries", plain}};
  const auto add = [&](const char* name, void (*change)(Answers&)) {
    Answers answers = plain;
    change(answers);
    cases.push_back({name, answers});
  };
  add("StartMonth13", [](Answers& a) { a.start = "2015 13 01 00"; });
  add("StartSingleDigitFields", [](Answers& a) { a.start = "2015 1 1 0"; });
  add("StartThirtiethOfFebruary", [](Answers& a) { a.start = "2015 02 30 00"; });
  add("DisaggregationRate100", [](Answers& a) {
    a.disaggregation = "y";
    a.rate = "100";
  });
  add("ReportingStep100000", [](Answers& a) { a.reporting_step = "100000"; });
  add("EmptyBasinName", [](Answers& a) { a.basin = ""; });
  return cases;
}

class TerminalAnswers : public OnATerminal, public testing::WithParamInterface<TypedCase> {};

TEST_P(TerminalAnswers, EndAsPiped) {
  const Answers& answers = GetParam().answers;
  expect_typed_as_piped(typed_answers(answers), answers.text());
}

INSTANTIATE_TEST_SUITE_P(Typed, TerminalAnswers, testing::ValuesIn(typed_cases()), CaseName());

// A terminal's end of input ends the read it comes to and no later one: each pause takes a
// Ctrl-D of its own, and the run goes on as when piped answers end before the pauses.
class TerminalEndOfInput : public OnATerminal {};

TEST_F(TerminalEndOfInput, EndsEachPauseAndTheRunGoesOn) {
  if (runs_windows_build()) {
    GTEST_SKIP() << "a console under wine has no key for the end of its input: its console host "
                    "reads Ctrl-D as a character and Ctrl-Z Return as an empty line";
  }
  const Answers answers = plain_series(2);
  std::vector<Keystrokes> keystrokes = typed_answers(answers);
  keystrokes.resize(keystrokes.size() - answers.pauses.size());
  for (std::size_t pause = 0; pause < answers.pauses.size(); ++pause) {
    keystrokes.push_back(typed_key(kPauseShown, kControlD));
  }
  const TypedRun run =
      expect_typed_as_piped(keystrokes, answers.first(kPlainAnswersBeforeBasin + 1));
  EXPECT_EQ(run.outcome.err, "Normal ending\r\n");
  EXPECT_EQ(run.typed, keystrokes.size());
}

struct KeyInterrupt {
  const char* name;
  char key;
  std::size_t answered;  // answers typed first; the key comes at the next question or pause
  int status;
  const char* line;
  Files files;
};

void PrintTo(const KeyInterrupt& c, std::ostream* out) { *out << c.name; }

const Answers kSeries = plain_series(2);

std::vector<KeyInterrupt> key_interrupts() {
  const Files at_a_question = {{"event/events_to_follow.txt", ""},
                               {"evt_info.txt", ""},
                               {"temp0.fls", "2015010100\r\n"},
                               {"temp1.fls", "2015 01 01 00\r\n"},
                               {"temp2.fls", "20150101\r\n"}};
  Files at_a_pause = at_a_question;
  at_a_pause["temp3.fls"] = temp3_records("gr10k", "20150101");
  const char* control_c = "run stopped by control-C\r\n";
  return {
      {"ControlCAtAQuestion", kControlC, kAnswersBeforeStart + 1, 130, control_c, at_a_question},
      {"ControlCAtAPause", kControlC, kPlainAnswersBeforeBasin + 1, 130, control_c, at_a_pause},
      {"ControlBackslashAtAQuestion", kControlBackslash, kAnswersBeforeStart + 1, 1,
       "run stopped by control-BREAK\r\n", at_a_question},
  };
}

class TerminalInterrupts : public OnATerminal, public testing::WithParamInterface<KeyInterrupt> {};

// Typed while the tool waits for a line, the key ends the run with its line and status, and
// the files stand as they did at that question or pause: whole records, no event file yet.
TEST_P(TerminalInterrupts, EndTheRunWithItsLineAndWholeFiles) {
  const KeyInterrupt& c = GetParam();
  if (runs_windows_build() && c.key == kControlBackslash) {
    GTEST_SKIP() << "Ctrl-\\ is a POSIX signal, SIGQUIT, on which wine ends the program at once "
                    "with status 0 and no console event; Ctrl-Break has no key on a terminal";
  }
  std::vector<Keystrokes> keystrokes = typed_answers(kSeries);
  const std::string awaited = keystrokes[c.answered].awaited;
  keystrokes.resize(c.answered);
  keystrokes.push_back(typed_key(awaited, c.key));
  const TypedRun run = run_on_terminal(keystrokes, event_folder());
  ASSERT_EQ(run.stalled, "") << as_read(run.outcome.out);
  EXPECT_EQ(run.typed, keystrokes.size());
  EXPECT_EQ(run.outcome.status, c.status);
  EXPECT_EQ(run.outcome.err, c.line);
  EXPECT_EQ(broken_records(run.outcome.after.files), "");
  EXPECT_EQ(run.outcome.after.files, c.files);
}

INSTANTIATE_TEST_SUITE_P(Typed, TerminalInterrupts, testing::ValuesIn(key_interrupts()),
                         CaseName());

}  // namespace
}  // namespace quarnell::tests::e2e
