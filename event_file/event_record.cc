/*
 * Composes one event-file record from a table row. put_event_record chooses the layout by the
 * row's kind, writing the keyword padded to column 30 or 36 and then a value from EventValues: a
 * date text, a flag character picked from RunSettings, a fixed-width number, an FLN slot, or a
 * directory, name and suffix. Each record is built through a RecordInPlace on the sink and
 * finished with end(). The two event_file_shows_ functions use the widths of the number records.
 */
#include "event_file/event_record.h"

#include "text_io/ending.h"
#include "text_io/fixed_record.h"
#include "text_io/fixed_text.h"

namespace quarnell {
namespace {

constexpr std::size_t kValueColumn = 30;
constexpr std::size_t kEmptyNameColumn = 36;
constexpr int kNumberWidth = 5;
constexpr int kRateDecimals = 2;
constexpr std::size_t kSlotColumns = 30;

// check_text_length ends the run when the text is shorter than length; a longer text is cut, e.g.
// YY1 "20231" is written as "2023".
std::string_view declared(std::string_view name, std::string_view text, std::size_t length) {
  check_text_length(name, "write_event", length, text.size());
  return text.substr(0, length);
}

std::string_view date_text(DateText date, const EventValues& values) {
  switch (date) {
    case DateText::kYY1:
      return declared("YY1", values.YY1, 4);
    case DateText::kMM1:
      return declared("MM1", values.MM1, 2);
    case DateText::kDD1:
      return declared("DD1", values.DD1, 2);
    case DateText::kHH1:
      return declared("HH1", values.HH1, 2);
  }
  // Reached only for a value outside the four enumerators, and gives an empty text.
  return {};
}

void put_number(RecordInPlace& record, NumberValue number, const EventValues& values) {
  switch (number) {
    case NumberValue::kDisaggregate:
      // Five columns with two decimals, so 2.5 is written as " 2.50".
      return put_decimal_field(record, values.settings.disaggregate, kNumberWidth, kRateDecimals);
    case NumberValue::kEvtHours:
      return put_integer_field(record, values.EVTHOURS, kNumberWidth);
    case NumberValue::kDeltatReport:
      return put_integer_field(record, values.settings.deltat_report, kNumberWidth);
  }
}

// The keyword copied into the record's first `columns` columns.
void put_keyword(RecordInPlace& record, std::string_view keyword, std::size_t columns) {
  assign_text(keyword, record.put_columns(columns), columns);
}

void put_value(RecordInPlace& record, const RecordRow& row, const EventValues& values) {
  switch (row.kind) {
    case RecordKind::kText:
      return record.put(date_text(row.date, values));
    case RecordKind::kFlag:
      // The row's member pointer picks which answer character of the settings is put, as a
      // one-character view.
      return record.put(std::string_view(&(values.settings.*row.flag), 1));
    case RecordKind::kNumber:
      return put_number(record, row.number, values);
    case RecordKind::kSlot:
      // The slot's text is cut at 30 columns; a shorter one is put whole.
      return record.put(std::string_view(slot(values.names, row.slot)).substr(0, kSlotColumns));
    // Covers kComposedName, the only kind not handled above or in put_event_record.
    default:
      record.put(row.directory);
      record.put(declared("EVTNAME", values.EVTNAME, 8));
      record.put(row.suffix);
  }
}

}  // namespace

void put_event_record(RecordSink& sink, const RecordRow& row, const EventValues& values) {
  RecordInPlace record(sink);
  switch (row.kind) {
    case RecordKind::kComment:
    case RecordKind::kConstant:
    // For these kinds the keyword field holds the whole record, and it is empty for kEmpty.
    case RecordKind::kEmpty:
      record.put(row.keyword);
      break;
    case RecordKind::kEmptyName:
      put_keyword(record, row.keyword, kEmptyNameColumn);
      break;
    default:
      put_keyword(record, row.keyword, kValueColumn);
      put_value(record, row, values);
  }
  record.end();
}

bool event_file_shows_rate(float disaggregate) {
  return fits_decimal_field(disaggregate, kNumberWidth, kRateDecimals);
}

bool event_file_shows_step(std::int32_t deltat_report) {
  return fits_integer_field(deltat_report, kNumberWidth);
}

}  // namespace quarnell
