/*
 * Turns the start text into each event's calendar state and counts the event's hours. The start
 * text is split and checked; name_first_event then gives the first event its name, year and month,
 * and step_to_next_event moves on to each later event. hours_in_event adds up the table MOHOURS
 * over the event's months. The functions that take TextFiles convert between text and numbers
 * through a scratch file on Channel::kScratch: they write a record, rewind, and read it back under
 * another layout.
 */
#include "series/calendar.h"

#include <array>
#include <optional>

#include "series/refusal.h"
#include "text_io/ending.h"
#include "text_io/fixed_read.h"
#include "text_io/fixed_record.h"
#include "text_io/free_line.h"

namespace quarnell {
namespace {

// Hours of each month of a year of 365 days, twice over.
constexpr std::array<std::int32_t, 24> MOHOURS = {744, 672, 744, 720, 744, 720, 744, 744,
                                                  720, 744, 720, 744, 744, 672, 744, 720,
                                                  744, 720, 744, 744, 720, 744, 720, 744};

bool is_leap_year(std::int32_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Entry k (from 1) stands for month ((k-1) mod 12) + 1 of year `year` + (k-1) div 12.
std::int32_t month_hours(std::int32_t year, std::int32_t entry) {
  // Entries run from 1 to 24, so an event of 12 months can start no later than month 13; any
  // larger entry stops the run here instead of reading past the table.
  check_subscript("MOHOURS", 1, entry, 1, static_cast<std::int32_t>(MOHOURS.size()));
  std::int32_t hours = MOHOURS[static_cast<std::size_t>(entry - 1)];
  const bool february = (entry - 1) % 12 == 1;
  // Entries 13 to 24 belong to the following year. Entry 14 for year 2015 is February 2016, which
  // gets 672 + 24 = 696 hours.
  if (february && is_leap_year(year + (entry - 1) / 12)) hours += 24;
  return hours;
}

// The number in the columns, or nothing unless each of them is a digit.
std::optional<std::int32_t> digits_at(const std::string& text, std::size_t first,
                                      std::size_t count) {
  std::int32_t number = 0;
  for (std::size_t column = first; column < first + count; ++column) {
    const char c = column < text.size() ? text[column] : ' ';
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

// Sums entries month through month + months_per_event - 1. Year 2015, month 3 and 12 months take
// entries 3 to 14; entry 14 is the leap February of 2016, so the total is 8760 + 24 = 8784.
std::int32_t hours_of_months(std::int32_t year, std::int32_t month, std::int32_t months_per_event) {
  std::int32_t hours = 0;
  for (std::int32_t entry = month; entry < month + months_per_event; ++entry) {
    hours += month_hours(year, entry);
  }
  return hours;
}

void split_start_text(const RunSettings& settings, SeriesCursor& cursor) {
  // Columns 5, 8 and 11 are the separators and are dropped; nothing here checks that the parts are
  // digits.
  cursor.YY1 = settings.START.substr(0, 4);
  cursor.MM1 = settings.START.substr(5, 2);
  cursor.DD1 = settings.START.substr(8, 2);
  cursor.HH1 = settings.START.substr(11, 2);
}

bool start_is_a_date(const std::string& START) {
  const std::optional<std::int32_t> year = digits_at(START, 0, 4);
  const std::optional<std::int32_t> month = digits_at(START, 5, 2);
  const std::optional<std::int32_t> day = digits_at(START, 8, 2);
  if (!year || !month || !day || *year < 1000 || *month < 1 || *month > 12) return false;
  // The day limit comes from the month's hours: 2016 02 29 passes because 696 / 24 = 29, while
  // 2015 02 29 fails at 28. The separators and the hour are not checked.
  return *day >= 1 && *day <= month_hours(*year, *month) / 24;
}

void refuse_start_that_is_not_a_date(ComposingConsole& console, const RunSettings& settings) {
  if (start_is_a_date(settings.START)) return;
  refuse_answer(console,
                {"start of event is not a date: " + settings.START,
                 "type it as yyyy mm dd hh - eg. 2015 01 31 06"},
                "Program aborted in evt @ start");
}

void name_first_event(TextFiles& files, SeriesCursor& cursor) {
  files.open(Channel::kScratch, "temp0.fls", OnOpenFailure::kReturnStatus);
  TextFile& temp0 = files.on(Channel::kScratch);
  // Writes yyyymmddhh as one ten-column record. Its first eight columns, read back, become the
  // event name, and the same record read as numbers gives YEAR and MONTH; day and hour only fill
  // the layout.
  put_fixed_record(temp0, {text_field(4), text_field(2), text_field(2), text_field(2)},
                   {cursor.YY1, cursor.MM1, cursor.DD1, cursor.HH1});
  temp0.rewind();
  get_fixed_record(temp0, {text_field(8)}, {TextTarget{&cursor.EVTNAME, 8}});
  temp0.rewind();
  std::int32_t day = 0;
  std::int32_t hour = 0;
  get_fixed_record(temp0, {integer_field(4), integer_field(2), integer_field(2), integer_field(2)},
                   {&cursor.YEAR, &cursor.MONTH, &day, &hour});
  files.close(Channel::kScratch);
}

void step_to_next_event(TextFiles& files, const RunSettings& settings, SeriesCursor& cursor) {
  if (settings.months_per_event == 1) {
    // Month 11 becomes 12 through the fix-up below, and month 12 wraps to 1 with the year moved
    // on. Any months_per_event other than 1 or 12 leaves the date unchanged here.
    cursor.MONTH = (cursor.MONTH + 1) % 12;
    if (cursor.MONTH == 0) cursor.MONTH = 12;
    if (cursor.MONTH == 1) ++cursor.YEAR;
  } else if (settings.months_per_event == 12) {
    ++cursor.YEAR;
  }
  files.open(Channel::kScratch, "temp5.fls", OnOpenFailure::kReturnStatus);
  TextFile& temp5 = files.on(Channel::kScratch);
  // A month below 10 is written as a literal zero and one digit, so the record reads yyyymm01;
  // year 2016 and month 3 give 20160301, the new event name.
  if (cursor.MONTH <= 9) {
    put_fixed_record(temp5, {integer_field(4), literal("0"), integer_field(1), literal("01")},
                     {cursor.YEAR, cursor.MONTH});
  } else {
    put_fixed_record(temp5, {integer_field(4), integer_field(2), literal("01")},
                     {cursor.YEAR, cursor.MONTH});
  }
  temp5.rewind();
  get_fixed_record(temp5, {text_field(8)}, {TextTarget{&cursor.EVTNAME, 8}});
  temp5.rewind();
  // HH1 is not rewritten, so the start text's hour carries on into the next event.
  get_fixed_record(
      temp5, {text_field(4), text_field(2), text_field(2)},
      {TextTarget{&cursor.YY1, 4}, TextTarget{&cursor.MM1, 2}, TextTarget{&cursor.DD1, 2}});
  // Left open: the next opening on the channel, temp1.fls, closes it.
}

void hours_in_event(ComposingConsole& console, const RunSettings& settings, SeriesCursor& cursor) {
  if (settings.months_per_event != 1 && settings.months_per_event != 12) {
    refuse_answer(console, {"No of months per event not eq to 1 or 12"},
                  "Program aborted in evt @ 130");
  }
  cursor.EVTHOURS = hours_of_months(cursor.YEAR, cursor.MONTH, settings.months_per_event);
}

void record_event_date(TextFiles& files, bool first_event, SeriesCursor& cursor) {
  files.open(Channel::kScratch, "temp1.fls", OnOpenFailure::kEndRun);
  TextFile& temp1 = files.on(Channel::kScratch);
  // Writes yyyy mm dd hh with a skipped column after each part, fourteen columns in all.
  put_fixed_record(temp1,
                   {text_field(4), skip(1), text_field(2), skip(1), text_field(2), skip(1),
                    text_field(2), skip(1)},
                   {cursor.YY1, cursor.MM1, cursor.DD1, cursor.HH1});
  temp1.rewind();
  // Read back and dropped; the number read stops the run when the year became asterisks.
  std::string date_text(13, ' ');
  get_fixed_record(temp1, {text_field(13)}, {TextTarget{&date_text, 13}});
  temp1.rewind();
  std::int32_t year_digit = 0;
  // Reads columns 4 and 5: the year's last column and the skipped column after it.
  get_fixed_record(temp1, {skip(3), integer_field(2)}, {&year_digit});
  temp1.rewind();
  files.close(Channel::kScratch);

  // Only the first event writes temp2.fls, which sets EVTNAME again to yyyymmdd from the cursor's
  // texts.
  if (!first_event) return;
  files.open(Channel::kScratch, "temp2.fls", OnOpenFailure::kEndRun);
  TextFile& temp2 = files.on(Channel::kScratch);
  put_fixed_record(temp2, {text_field(4), text_field(2), text_field(2)},
                   {cursor.YY1, cursor.MM1, cursor.DD1});
  temp2.rewind();
  get_fixed_record(temp2, {text_field(8)}, {TextTarget{&cursor.EVTNAME, 8}});
  files.close(Channel::kScratch);
}

}  // namespace quarnell
