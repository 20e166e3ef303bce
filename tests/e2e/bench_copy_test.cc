// The benchmark's programs compose the files of a series themselves (bench/event_text.h), to
// leave exactly what the tool leaves at the least cost. Held here against the tool's own files,
// so that the copy cannot drift from the tool while the benchmark is not run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/event_text.h"
#include "tests/e2e/harness.h"
#include "tests/support/case_name.h"

namespace quarnell::tests::e2e {
namespace {

struct BenchSeries {
  const char* name;
  const char* events;
  const char* months;
  const char* start;
};

// Over a year's end and a leap February (2000, a century divisible by 400), in both lengths.
const BenchSeries kSeries[] = {
    {"OneMonthOverALeapFebruary", "4", "1", "1999 12 01 00"},
    {"TwelveMonthsFromOctober", "3", "12", "1999 10 05 07"},
};

void PrintTo(const BenchSeries& series, std::ostream* out) { *out << series.name; }

// The benchmark's answers (bench/run types them): snow melt, evaporation and disaggregation
// at 2.5 mm/hr, a reporting step of 1, no other option, basin gr10k.
Answers bench_answers(const BenchSeries& series) {
  Answers answers;
  answers.events = series.events;
  answers.months = series.months;
  answers.start = series.start;
  answers.snow = bench::kSnow;
  answers.evaporation = bench::kEvaporation;
  answers.disaggregation = bench::kDisaggregating;
  answers.rate = "2.5";
  answers.reporting_step = std::to_string(bench::kReportStep);
  answers.basin = bench::kBasin;
  return answers;
}

class BenchmarkCopy : public testing::TestWithParam<BenchSeries> {};

TEST_P(BenchmarkCopy, ComposesEveryFileAsTheToolWritesIt) {
  const BenchSeries& series = GetParam();
  const Outcome run = run_tool(bench_answers(series).text(), event_folder());
  ASSERT_EQ(run.status, 0) << run.err;

  const char* argv[] = {"bench", series.events, series.months, series.start};
  bench::Series walk = bench::series_from(4, const_cast<char**>(argv), "bench");
  Files expected = {{"evt_info.txt", ""},
                    {"temp0.fls", bench::first_name_record(walk.event)},
                    {"temp2.fls", bench::name_record(walk.event)}};
  std::string created;
  for (long event = 1; event <= walk.events; ++event) {
    if (event > 1) {
      bench::step(walk);
      expected["temp5.fls"] = bench::name_record(walk.event);
    }
    expected["event/" + walk.event.name + ".evt"] = bench::event_file(walk.event);
    expected["event/events_to_follow.txt"] += bench::list_line(walk.event);
    created += bench::created_line(walk.event);
  }
  expected["temp1.fls"] = bench::date_record(walk.event);
  expected["temp3.fls"] = bench::name_records(walk.event.name);
  EXPECT_EQ(run.after.files, expected);
  EXPECT_NE(run.out.find(created), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Series, BenchmarkCopy, testing::ValuesIn(kSeries), CaseName());

}  // namespace
}  // namespace quarnell::tests::e2e
