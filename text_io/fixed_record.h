#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "text_io/layout.h"
#include "text_io/records.h"

namespace quarnell {

using FixedItem = std::variant<std::string_view, std::int32_t, float>;

// The fields of a fixed-layout record, composed in place at the record's position. A value
// too wide for its field gives asterisks.
void put_text_field(RecordInPlace& record, std::string_view text, int width);
void put_integer_field(RecordInPlace& record, std::int64_t value, int width);
void put_decimal_field(RecordInPlace& record, double value, int width, int decimals);

// Whether the field shows the value itself rather than asterisks.
bool fits_integer_field(std::int64_t value, int width);
bool fits_decimal_field(double value, int width, int decimals);

// The records that the layout makes of the items, composed in place in the sink, each ending
// in CR LF as every record does.
void put_fixed_record(RecordSink& sink, ListView<LayoutElement> layout, ListView<FixedItem> items);

}  // namespace quarnell
