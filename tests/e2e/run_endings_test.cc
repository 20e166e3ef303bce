// Runs that end before or without an event file: what each shows, its status and the files
// it leaves, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/e2e/documented_run.h"
#include "tests/e2e/harness.h"
#include "tests/support/case_name.h"

namespace quarnell::tests::e2e {
namespace {

// What is left when the run ends before the start is dated: an empty evt_info.txt and nothing
// else.
const Files kEvtInfoOnly = {{"evt_info.txt", ""}};

// What the first event's date steps leave before its questions.
const Files kFirstEventDated = {{"event/events_to_follow.txt", ""},
                                {"evt_info.txt", ""},
                                {"temp0.fls", "2015010100\r\n"},
                                {"temp1.fls", "2015 01 01 00\r\n"},
                                {"temp2.fls", "20150101\r\n"}};

// One plain event changed by `change`.
Answers plain_event_with(const std::function<void(Answers&)>& change) {
  // Each call builds its own answers, so change never alters another case's answers.
  Answers answers = plain_series(1);
  change(answers);
  return answers;
}

// The three opening answers alone: the input ends after the start text.
std::string opening_answers(const std::string& events, const std::string& months,
                            const std::string& start = "2015 01 01 00") {
  Answers answers;
  answers.events = events;
  answers.months = months;
  answers.start = start;
  // Fields left at their defaults are never typed, since first cuts the text after the start
  // answer.
  return answers.first(kAnswersBeforeStart + 1);
}

// name labels the instantiated case; events and months are typed as the first two answers.
struct MonthsCase {
  const char* name;
  const char* events;
  const char* months;
};

class MonthsPerEvent : public testing::TestWithParam<MonthsCase> {};

// The count is read and the start written to temp0.fls before months is checked, which is why
// temp0.fls exists but temp1.fls and temp2.fls do not.
TEST_P(MonthsPerEvent, OtherThanOneOrTwelveEndsTheFirstEvent) {
  const MonthsCase& c = GetParam();
  const Outcome run = run_tool(opening_answers(c.events, c.months), event_folder());

  EXPECT_EQ(run.out, documented_out(1, kStartTextQuestionLine) +
                         " No of months per event not eq to 1 or 12\r\n \r\n");
  EXPECT_EQ(run.err, "Program aborted in evt @ 130\r\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.after.files, (Files{{"event/events_to_follow.txt", ""},
                                    {"evt_info.txt", ""},
                                    {"temp0.fls", "2015010100\r\n"}}));
}

// With 3 events and 6 months the run stops at the first event, so the count itself is never the
// reason.
INSTANTIATE_TEST_SUITE_P(Answers, MonthsPerEvent,
                         testing::Values(MonthsCase{"Six", "3", "6"},
                                         // A null answer leaves the months per event at zero.
                                         MonthsCase{"NullAnswer", "1", ","}),
                         CaseName());

// One refused answer: the documented session up to last_line, the refusal text right after it, the
// error line and the files left.
struct RefusalCase {
  const char* name;
  Answers answers;
  int last_line;  // of the documented session shown before the refusal
  std::string refusal;
  const char* err;
  Files files;
};

// A start text that is not a date, typed for two one-month events. It is refused once
// temp0.fls has turned it into numbers, before the first event.
RefusalCase start_refused(const char* name, const std::string& typed, const std::string& temp0) {
  // The refusal echoes the typed text padded or cut to exactly 13 characters: an empty answer
  // shows 13 blanks, and "2015 13 01 00 and more" shows only "2015 13 01 00". temp0 is given
  // without its CRLF, which is added here.
  return {
      name,
      plain_series(2, 1, typed),
      kStartTextQuestionLine,
      crlf({" start of event is not a date: " + padded(typed, 13).substr(0, 13),
            " type it as yyyy mm dd hh - eg. 2015 01 31 06", " "}),
      "Program aborted in evt @ start",
      {{"event/events_to_follow.txt", ""}, {"evt_info.txt", ""}, {"temp0.fls", temp0 + "\r\n"}}};
}

// A first-event answer that the event files cannot hold, refused right after it is given.
RefusalCase answer_refused(const char* name, const std::function<void(Answers&)>& change,
                           int last_line, const std::string& line, const char* err) {
  // These refusals all come after the first event's date steps, so each leaves kFirstEventDated
  // and prints only the refusal line and a blank line.
  return {name, plain_event_with(change), last_line, crlf({" " + line, " "}),
          err,  kFirstEventDated};
}

class RefusedAnswer : public testing::TestWithParam<RefusalCase> {};

// Every refusal ends with status 1 and an error line of err plus CRLF, whatever the answer was.
TEST_P(RefusedAnswer, EndsTheRunBeforeAnyEventFile) {
  const RefusalCase& c = GetParam();
  const Outcome run = run_tool(c.answers.text(), event_folder());

  // The refusal follows the session directly, with nothing printed between them.
  EXPECT_EQ(run.out, documented_out(1, c.last_line, c.answers) + c.refusal);
  EXPECT_EQ(run.err, std::string(c.err) + "\r\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.after.files, c.files);
}

// Disaggregation must be y, or the rate is never asked for and never checked.
RefusalCase rate_refused(const char* name, const char* rate) {
  return answer_refused(
      name,
      [rate](Answers& a) {
        a.disaggregation = "y";
        a.rate = rate;
      },
      41, "disaggregation rate must lie from -9.99 to 99.99", "Program aborted in evt @ rate");
}

// The allowed range is -9999 to 99999, so 100000 and -10000 are the first whole values outside it
// on each side.
RefusalCase step_refused(const char* name, const char* step) {
  return answer_refused(
      name, [step](Answers& a) { a.reporting_step = step; }, 43,
      "reporting time step must lie from -9999 to 99999", "Program aborted in evt @ deltat");
}

// Both an empty name and one starting with a blank are refused at the same point with the same
// text.
RefusalCase basin_refused(const char* name, const char* basin) {
  return answer_refused(
      name, [basin](Answers& a) { a.basin = basin; }, 59,
      "basin name must not be empty or begin with a blank", "Program aborted in evt @ basin");
}

// Each expected temp0 is ten characters, padded with blanks when the typed fields are short; the
// longer text leaves the same temp0 as MonthThirteen, so only its start is converted.
INSTANTIATE_TEST_SUITE_P(
    Starts, RefusedAnswer,
    testing::Values(start_refused("SingleDigitFields", "2015 1 1 0", "20151  0  "),
                    start_refused("MonthThirteen", "2015 13 01 00", "2015130100"),
                    start_refused("MonthZero", "2015 00 01 00", "2015000100"),
                    // Once the months of the hours table's second year.
                    start_refused("MonthTwentyFive", "2015 25 01 00", "2015250100"),
                    start_refused("DayThatFebruaryLacks", "2015 02 30 00", "2015023000"),
                    start_refused("NoLeapDayInACentury", "1900 02 29 00", "1900022900"),
                    start_refused("ThirtyFirstOfApril", "2015 04 31 00", "2015043100"),
                    start_refused("DayZero", "2015 01 00 00", "2015010000"),
                    start_refused("DayFirst", "01 01 2015 00", "01 0 21500"),
                    start_refused("YearBelowAThousand", "0015 01 01 00", "0015010100"),
                    start_refused("ShortText", "2015 01", "201501    "),
                    start_refused("LongerTextShowsItsFirst13", "2015 13 01 00 and more",
                                  "2015130100"),
                    start_refused("Empty", "", "          ")),
    CaseName());

// Each rate and step pair sits just outside its range on either side: 100 and -10 for the rate,
// 100000 and -10000 for the step.
INSTANTIATE_TEST_SUITE_P(
    FirstEventAnswers, RefusedAnswer,
    testing::Values(rate_refused("RateOfAHundred", "100"),
                    // As a 32-bit number 99.995 lies just above it, and rounds to 100.00.
                    rate_refused("RateThatRoundsToAHundred", "99.995"),
                    rate_refused("RateOfMinusTen", "-10"),
                    step_refused("StepOfAHundredThousand", "100000"),
                    step_refused("StepOfMinusTenThousand", "-10000"),
                    basin_refused("EmptyBasinName", ""),
                    basin_refused("BasinNameAfterABlank", " gr10k")),
    CaseName());

// The events list is opened before the start is refused: one from an earlier run keeps its
// bytes, as the run wrote no line to it.
TEST(RefusedStart, LeavesAnEarlierListAsItWas) {
  // 2015 has no 29 February, so the start is refused; evt_info.txt and temp0.fls are still made,
  // and only the list keeps its earlier bytes.
  Tree before = event_folder();
  const std::string earlier = list_line("event\\19990101.evt");
  before.files = {{"event/events_to_follow.txt", earlier}};
  const Outcome run = run_tool(plain_series(1, 1, "2015 02 29 00").text(), before);

  EXPECT_EQ(run.err, "Program aborted in evt @ start\r\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.after.files, (Files{{"event/events_to_follow.txt", earlier},
                                    {"evt_info.txt", ""},
                                    {"temp0.fls", "2015022900\r\n"}}));
}

// The month "ab" reaches temp0.fls just as typed; the failure comes only when temp0.fls is read
// back as numbers, so no refusal text follows the session and the status is 64.
TEST(StartField, NonNumericIsFailure64ReadingTemp0Back) {
  const Outcome run = run_tool(opening_answers("1", "1", "2015 ab 01 00"), event_folder());

  EXPECT_EQ(run.out, documented_out(1, kStartTextQuestionLine));
  EXPECT_EQ(run.err,
            "failure 64: a number field holds a character that is not part of a number: "
            "temp0.fls\r\n");
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.after.files, (Files{{"event/events_to_follow.txt", ""},
                                    {"evt_info.txt", ""},
                                    {"temp0.fls", "2015ab0100\r\n"}}));
}

// The defaults give the plain start, so only StartThatIsNoDate sets start and temp0.
struct ZeroEventsCase {
  const char* name;
  const char* events;
  const char* months;                   // never tested when no event is made
  const char* start = "2015 01 01 00";  // converted, but never tested either
  const char* temp0 = "2015010100";
};

class NoEvents : public testing::TestWithParam<ZeroEventsCase> {};

// Both earlier files keep their bytes and only temp0.fls is added, since the start is still
// converted when no event follows.
TEST_P(NoEvents, OpenAndCloseLeavingAnEarlierListAndEvtInfoAlone) {
  const ZeroEventsCase& c = GetParam();
  Tree before = event_folder();
  before.files = {{"evt_info.txt", "notes of an earlier run\r\n"},
                  {"event/events_to_follow.txt",
                   list_line("event\\19990101.evt") + list_line("event\\19990201.evt")}};
  const Outcome run = run_tool(opening_answers(c.events, c.months, c.start), before);

  // The session jumps from the start question to the lines after the created-file messages, as no
  // event file is made.
  EXPECT_EQ(run.out,
            documented_out(1, kStartTextQuestionLine) + documented_out(kFirstAfterCreated, kLast));
  EXPECT_EQ(run.err, "Normal ending\r\n");
  EXPECT_EQ(run.status, 0);
  Files files = before.files;
  files["temp0.fls"] = std::string(c.temp0) + "\r\n";
  EXPECT_EQ(run.after.files, files);
}

// -2 events with 6 months still ends normally, and a start of month 13 day 45 is never refused,
// since both checks run only for an event.
INSTANTIATE_TEST_SUITE_P(
    Counts, NoEvents,
    testing::Values(ZeroEventsCase{"Zero", "0", "1"}, ZeroEventsCase{"Negative", "-2", "6"},
                    // A null answer leaves the number of events at zero.
                    ZeroEventsCase{"NullAnswer", "/", "7"},
                    ZeroEventsCase{"StartThatIsNoDate", "0", "1", "2015 13 45 00", "2015134500"}),
    CaseName());

// Tree{} has no event directory, so the first event file cannot be opened; the scratch files are
// still written, but neither file under event/ exists and no directory is made.
TEST(EventFolder, MissingFolderEndsTheRunInWriteEvent) {
  const Answers answers;
  const Outcome run = run_tool(answers.text(), Tree{});

  EXPECT_EQ(run.out, documented_out(1, kLastBeforeCreated, answers) +
                         problem_opening_lines("event\\20150101.evt", 29));
  EXPECT_EQ(run.err, "program aborted in write_event\r\n");
  EXPECT_EQ(run.status, 1);
  // Starts from what a full example run leaves and drops the two files that live under event/.
  Files files = example_run_files();
  files.erase("event/20150101.evt");
  files.erase("event/events_to_follow.txt");
  EXPECT_EQ(run.after.files, files);
  EXPECT_TRUE(run.after.directories.empty());
}

// typed counts whole answers, so 0 feeds no input at all.
struct UnreadableCase {
  const char* name;
  Answers answers;
  std::size_t typed;  // the answers given before the input ends
  int last_line;      // of the documented session shown before the run ends
  const char* err;
  int status;
  Files files;
};

class UnreadableAnswer : public testing::TestWithParam<UnreadableCase> {};

// The status matches the failure number: 59 for an answer that is not a number, 24 for input that
// ends early, 64 for a bad character in a number field.
TEST_P(UnreadableAnswer, EndsTheRunKeepingTheFilesOpenedSoFar) {
  const UnreadableCase& c = GetParam();
  const Outcome run = run_tool(c.answers.first(c.typed), event_folder());

  EXPECT_EQ(run.out, documented_out(1, c.last_line, c.answers));
  EXPECT_EQ(run.err, std::string(c.err) + "\r\n");
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.after.files, c.files);
}

// The failure numbers in these texts are the statuses the cases expect.
constexpr char kNotANumber[] = "failure 59: the answer is not a number: standard input";
constexpr char kInputEnded[] =
    "failure 24: the input ended before the read was done: standard input";
// Shared by several cases, which only cut its text at different points.
const Answers kPlainEvent = plain_series(1);

// The snow conversion factor, read from five columns, is no number.
UnreadableCase snow_factor_unreadable(const char* name, const char* factor) {
  return {name,
          plain_event_with([factor](Answers& a) {
            a.snow = "y";
            a.snow_factor = factor;
          }),
          5,
          35,
          "failure 64: a number field holds a character that is not part of a number: standard "
          "input",
          64,
          kFirstEventDated};
}

// The files show how far each run got: kEvtInfoOnly when it ends before the start is dated,
// kFirstEventDated once the first event's date steps are done.
INSTANTIATE_TEST_SUITE_P(
    Answers, UnreadableAnswer,
    testing::Values(
        UnreadableCase{"LettersForTheEventCount",
                       plain_event_with([](Answers& a) { a.events = "abc"; }), 1, 20, kNotANumber,
                       59, kEvtInfoOnly},
        UnreadableCase{"LettersForTheMonths",
                       plain_event_with([](Answers& a) { a.months = "12months"; }), 2, 27,
                       kNotANumber, 59, kEvtInfoOnly},
        UnreadableCase{"LettersForTheRate", plain_event_with([](Answers& a) {
                         a.disaggregation = "y";
                         a.rate = "fast";
                       }),
                       7, 41, kNotANumber, 59, kFirstEventDated},
        UnreadableCase{"LettersForTheReportingStep",
                       plain_event_with([](Answers& a) { a.reporting_step = "hourly"; }), 7, 43,
                       kNotANumber, 59, kFirstEventDated},
        snow_factor_unreadable("LettersForTheSnowFactor", "abc"),
        // No 32-bit number holds it, though the factor itself reaches no file.
        snow_factor_unreadable("SnowFactorThatNoNumberHolds", "1E39"),
        UnreadableCase{"NoInputAtAll", kPlainEvent, 0, 20, kInputEnded, 24, kEvtInfoOnly},
        UnreadableCase{"InputEndsBeforeTheStart", kPlainEvent, 2, 29, kInputEnded, 24,
                       kEvtInfoOnly},
        UnreadableCase{"InputEndsBeforeTheBasinName", kPlainEvent, kPlainAnswersBeforeBasin, 59,
                       kInputEnded, 24, kFirstEventDated}),
    CaseName());

// path is '/'-separated as the test tree names it, file is written with '\' as the tool prints it
// in the failure.
struct OpeningCase {
  const char* name;
  const char* events;
  const char* path;  // made a directory, so that the file cannot be opened
  const char* file;  // as the failure names it
  std::string out;
  Files files;
};

class UnexaminedOpening : public testing::TestWithParam<OpeningCase> {};

// The openings of temp0.fls, temp5.fls and the events list are not examined when they happen:
// the first write to the file reports the failed opening.
TEST_P(UnexaminedOpening, FailsAtTheFirstWriteNamingTheFile) {
  const OpeningCase& c = GetParam();
  Tree before = event_folder();
  before.directories.push_back(c.path);
  Answers answers;
  answers.events = c.events;
  const Outcome run = run_tool(answers.text(), before);

  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, std::string("failure 9: access to the file is refused, even for reading: ") +
                         c.file + "\r\n");
  EXPECT_EQ(run.status, 9);
  EXPECT_EQ(run.after.files, c.files);
  std::vector<std::string> directories = run.after.directories;
  std::sort(directories.begin(), directories.end());
  // Sorted, so that their order in the tree does not matter; only event and the blocking directory
  // may remain.
  EXPECT_EQ(directories, (std::vector<std::string>{"event", c.path}));
}

// Takes files by value, so the example run's set is not changed for other cases.
Files without(Files files, const std::string& path) {
  files.erase(path);
  return files;
}

// Only Temp5 types 2 events, since a run of one event does not write temp5.fls; its failure then
// comes after the first event file, leaving just what the example run leaves.
INSTANTIATE_TEST_SUITE_P(
    Files, UnexaminedOpening,
    testing::Values(
        OpeningCase{"Temp0",
                    "1",
                    "temp0.fls",
                    "temp0.fls",
                    documented_out(1, kStartTextQuestionLine),
                    {{"event/events_to_follow.txt", ""}, {"evt_info.txt", ""}}},
        OpeningCase{"EventsList", "1", "event/events_to_follow.txt", "event\\events_to_follow.txt",
                    documented_out(1, kLastBeforeCreated) + created_line("event\\20150101.evt"),
                    without(example_run_files(), "event/events_to_follow.txt")},
        OpeningCase{"Temp5", "2", "temp5.fls", "temp5.fls",
                    documented_out(1, kLastBeforeCreated) + created_line("event\\20150101.evt"),
                    example_run_files()}),
    CaseName());

}  // namespace
}  // namespace quarnell::tests::e2e
