/*
 * Composes fixed-layout fields in the record's current columns: each value becomes characters, and
 * `fit` right-justifies them in the field's width or fills the field with asterisks.
 * `put_fixed_record` walks the layout repeatedly, one record per pass, until the items run out.
 * The fits_ checks run the same conversions as the writers, so they agree with what a field shows.
 */
#include "text_io/fixed_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace quarnell {
namespace {

void put_asterisks(RecordInPlace& record, int width) {
  const std::size_t columns = static_cast<std::size_t>(width);
  std::fill_n(record.put_columns(columns), columns, '*');
}

// The characters right-justified in a field of `width` columns, or asterisks when they do not
// fit.
void fit(RecordInPlace& record, std::string_view characters, int width) {
  const std::size_t columns = static_cast<std::size_t>(width);
  if (characters.size() > columns) return put_asterisks(record, width);
  char* field = record.put_columns(columns);
  const std::size_t blanks = columns - characters.size();
  std::fill_n(field, blanks, ' ');
  std::copy(characters.begin(), characters.end(), field + blanks);
}

// The value in decimal, written backwards from the end of `digits`: where it begins.
char* integer_characters(std::int64_t value, char (&digits)[24]) {
  char* first = std::end(digits);
  // Unsigned arithmetic lets the most negative int64 convert too; -42 gives "42" and then the
  // sign, "-42".
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--first = '-';
  return first;
}

// The value rounded to `decimals` as a field of `width` columns shows it, before it is
// right-justified: how many characters of `digits` it takes, or nothing when no finite
// number is there to show.
std::optional<std::size_t> decimal_characters(double value, int width, int decimals,
                                              char (&digits)[64]) {
  const int printed =
      std::isfinite(value) ? std::snprintf(digits, sizeof digits, "%.*f", decimals, value) : -1;
  // NaN, infinities and texts too long for the buffer give nothing, and the field then gets
  // asterisks.
  if (printed < 0 || static_cast<std::size_t>(printed) >= sizeof digits) return std::nullopt;
  std::size_t length = static_cast<std::size_t>(printed);
  // With no decimals the point is still shown: 7.0 gives "7.". The buffer has room for it, since
  // snprintf left fewer than 64 characters.
  if (decimals == 0) digits[length++] = '.';
  // The zero before the point is left out only when the field has no room for it.
  if (length > static_cast<std::size_t>(width)) {
    const std::size_t zero = digits[0] == '-' ? 1 : 0;
    // Example: 0.25 with two decimals in width 3 becomes ".25", and -0.5 with one decimal becomes
    // "-.5"; a text still too long becomes asterisks in `fit`.
    if (std::strncmp(digits + zero, "0.", 2) == 0) {
      std::memmove(digits + zero, digits + zero + 1, length - zero - 1);
      --length;
    }
  }
  return length;
}

void put_item(RecordInPlace& record, const LayoutElement& element, const FixedItem& item) {
  // std::get throws std::bad_variant_access when the item's alternative does not match the
  // element's kind.
  switch (element.kind) {
    case LayoutElement::Kind::kText:
      return put_text_field(record, std::get<std::string_view>(item), element.width);
    case LayoutElement::Kind::kInteger:
      return put_integer_field(record, std::get<std::int32_t>(item), element.width);
    case LayoutElement::Kind::kDecimal:
      return put_decimal_field(record, std::get<float>(item), element.width, element.decimals);
    default:
      throw std::logic_error("layout element takes no item");
  }
}

}  // namespace

void put_text_field(RecordInPlace& record, std::string_view text, int width) {
  const std::size_t columns = static_cast<std::size_t>(width);
  // Cut to the width first, a text never shows asterisks: a longer one loses its right end, and a
  // shorter one is right-justified.
  fit(record, text.substr(0, columns), width);
}

void put_integer_field(RecordInPlace& record, std::int64_t value, int width) {
  char digits[24];
  const char* first = integer_characters(value, digits);
  fit(record, std::string_view(first, static_cast<std::size_t>(std::end(digits) - first)), width);
}

void put_decimal_field(RecordInPlace& record, double value, int width, int decimals) {
  char digits[64];
  const std::optional<std::size_t> length = decimal_characters(value, width, decimals, digits);
  if (!length) return put_asterisks(record, width);
  fit(record, std::string_view(digits, *length), width);
}

bool fits_integer_field(std::int64_t value, int width) {
  char digits[24];
  // -1234 takes 5 characters, so it fits a width of 5 but not 4.
  return std::end(digits) - integer_characters(value, digits) <= width;
}

bool fits_decimal_field(double value, int width, int decimals) {
  char digits[64];
  const std::optional<std::size_t> length = decimal_characters(value, width, decimals, digits);
  return length && *length <= static_cast<std::size_t>(width);
}

void put_fixed_record(RecordSink& sink, ListView<LayoutElement> layout, ListView<FixedItem> items) {
  RecordInPlace record(sink);
  std::size_t next_item = 0;
  for (;;) {
    bool out_of_items = false;
    for (const LayoutElement& element : layout) {
      // The pass stops at the first field with no item left, after the literals and skips before
      // it have been written.
      if (element.takes_item() && next_item == items.size()) {
        out_of_items = true;
        break;
      }
      switch (element.kind) {
        case LayoutElement::Kind::kLiteral:
          record.put(element.literal);
          break;
        case LayoutElement::Kind::kSkip:
          record.skip(static_cast<std::size_t>(element.width));
          break;
        case LayoutElement::Kind::kBreak:
          record.end();
          break;
        default:
          put_item(record, element, items[next_item++]);
      }
    }
    // Each pass ends a record: {integer_field(5), integer_field(5)} with items 1, 2, 3 gives "
    // 1    2", then "    3".
    record.end();
    if (out_of_items || next_item == items.size()) return;
    // Only a layout with no field consumes nothing while items remain; passing over it again would
    // never end.
    if (next_item == 0) throw std::logic_error("layout takes no items");
  }
}

}  // namespace quarnell
