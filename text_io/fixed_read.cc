/*
 * Reads fixed-column records into targets by a layout. get_fixed_record moves a column cursor over
 * the current record by each element's width. Skips only move the cursor, and breaks fetch a new
 * record. Each data element fills the next target through store, which copies text by columns or
 * parses a number. Input that ends when a record is needed is failure 24. A field that is not a
 * number, or a value the target cannot hold, is failure 64.
 */
#include "text_io/fixed_read.h"

#include <algorithm>
#include <stdexcept>

#include "text_io/ending.h"
#include "text_io/fixed_text.h"
#include "text_io/number_parsing.h"

namespace quarnell {
namespace {

std::string_view next_record(RecordSource& source) {
  const std::optional<std::string_view> record = source.read_record();
  if (!record) report_failure(failure::kEndOfInput, source.source_name());
  return *record;
}

// The characters of the record in columns [column, column + count): fewer, or none, where the
// record ends before; the columns beyond its end count as blanks.
std::string_view columns_of(std::string_view record, std::size_t column, std::size_t count) {
  // Example: for the record "abc", column 1 and count 5 give "bc", while column 3 gives an empty
  // view.
  return column < record.size() ? record.substr(column, count) : std::string_view();
}

double read_number(std::string_view field, int decimals, RecordSource& source) {
  std::string packed;  // a field of the system's widths needs no heap for it
  // Blanks are dropped anywhere in the field, not only at its ends, so " 1 2" reads as "12".
  for (const char c : field) {
    if (c != ' ') packed += c;
  }
  // An all-blank field, or one lying past the record's end, reads as zero.
  if (packed.empty()) return 0;
  const std::optional<double> number = parse_number(packed, decimals);
  if (!number) report_failure(failure::kBadNumberField, source.source_name());
  return *number;
}

void store(const LayoutElement& element, std::string_view record, std::size_t column,
           const FixedTarget& target, RecordSource& source) {
  const std::size_t width = static_cast<std::size_t>(element.width);
  if (const auto* text = std::get_if<TextTarget>(&target)) {
    if (element.kind != LayoutElement::Kind::kText) throw std::logic_error("text target");
    // A wider field keeps its rightmost characters; a narrower one is padded.
    const std::size_t first = width >= text->length ? column + (width - text->length) : column;
    // Sized first, so that `&(*text->text)[0]` points at `length` writable characters.
    text->text->resize(text->length);
    assign_text(columns_of(record, first, std::min(width, text->length)), &(*text->text)[0],
                text->length);
    return;
  }
  if (element.kind == LayoutElement::Kind::kText) throw std::logic_error("number target");
  const double number = read_number(columns_of(record, column, width), element.decimals, source);
  if (auto* const* integer = std::get_if<std::int32_t*>(&target)) {
    const std::optional<std::int32_t> value = to_integer(number);
    if (!value) report_failure(failure::kBadNumberField, source.source_name());
    **integer = *value;
  } else {
    const std::optional<float> value = to_real(number);
    if (!value) report_failure(failure::kBadNumberField, source.source_name());
    *std::get<float*>(target) = *value;
  }
}

}  // namespace

void get_fixed_record(RecordSource& source, ListView<LayoutElement> layout,
                      ListView<FixedTarget> targets) {
  std::string_view record = next_record(source);
  std::size_t column = 0;
  std::size_t next_target = 0;
  for (;;) {
    for (const LayoutElement& element : layout) {
      // Returns at the first element that takes an item once every target is filled. Skips and
      // breaks before that element are still taken, so a break there reads one more record.
      if (element.takes_item() && next_target == targets.size()) return;
      switch (element.kind) {
        case LayoutElement::Kind::kSkip:
          column += static_cast<std::size_t>(element.width);
          break;
        case LayoutElement::Kind::kBreak:
          record = next_record(source);
          column = 0;
          break;
        case LayoutElement::Kind::kLiteral:
          throw std::logic_error("a literal cannot be read");
        default:
          store(element, record, column, targets[next_target++], source);
          column += static_cast<std::size_t>(element.width);
      }
    }
    if (next_target == targets.size()) return;
    // A layout that filled nothing would otherwise read records forever.
    if (next_target == 0) throw std::logic_error("layout takes no targets");
    // The layout is used up with targets left, so it starts again from its first element on a new
    // record.
    record = next_record(source);
    column = 0;
  }
}

}  // namespace quarnell
