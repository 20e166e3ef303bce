/*
 * Builds free-form output lines one item at a time. The builder keeps the current record and two
 * flags: whether the line still owes its leading blank, and whether the last item was an integer.
 * It starts a new record when an item no longer fits in 80 columns.
 */
#include "text_io/free_line.h"

#include "text_io/fixed_record.h"

namespace quarnell {
namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kIntegerWidth = 12;

class FreeLineBuilder {
 public:
  explicit FreeLineBuilder(RecordSink& sink) : line_(sink) {}

  void put_text(std::string_view text) {
    if (leading_blank_pending_ && text.size() <= room() && room() > 1) put_leading_blank();
    // A text after an integer is set off by one blank.
    if (previous_was_integer_ && room() > 0) line_.put(" ");
    if (text.size() > room() && line_.length() != 0) new_line();
    for (;;) {
      if (leading_blank_pending_) put_leading_blank();
      if (text.size() <= room()) {
        line_.put(text);
        break;
      }
      // A text longer than the room fills the line to column 80 and goes on in the next line.
      const std::size_t fill = room();
      line_.put(text.substr(0, fill));
      text.remove_prefix(fill);
      new_line();
    }
    previous_was_integer_ = false;
  }

  void put_integer(std::int32_t value) {
    // Twelve columns always hold an int32: the longest, -2147483648, takes 11, so the field never
    // shows asterisks and always has a blank in front.
    if (room() < kIntegerWidth) new_line();
    put_integer_field(line_, value, static_cast<int>(kIntegerWidth));
    leading_blank_pending_ = false;  // the field's own blanks stand for it
    previous_was_integer_ = true;
  }

  void finish() {
    // A line with nothing on it still gets its one blank, so an empty item list writes " ".
    if (line_.length() == 0 && leading_blank_pending_) line_.put(" ");
    line_.end();
  }

 private:
  std::size_t room() const { return kLineWidth - line_.length(); }

  void put_leading_blank() {
    if (room() > 1) line_.put(" ");
    leading_blank_pending_ = false;
  }

  void new_line() {
    line_.end();
    leading_blank_pending_ = true;
    previous_was_integer_ = false;
  }

  RecordInPlace line_;
  bool leading_blank_pending_ = true;
  bool previous_was_integer_ = false;
};

}  // namespace

void put_free_line(RecordSink& sink, std::initializer_list<FreeItem> items) {
  FreeLineBuilder builder(sink);
  for (const FreeItem& item : items) {
    if (const auto* text = std::get_if<std::string_view>(&item)) {
      builder.put_text(*text);
    } else {
      builder.put_integer(std::get<std::int32_t>(item));
    }
  }
  builder.finish();
}

}  // namespace quarnell
