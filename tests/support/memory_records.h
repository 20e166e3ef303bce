#pragma once

#include <deque>
#include <string>
#include <vector>

#include "text_io/records.h"

namespace quarnell::tests {

// Records kept in memory, for the routes that write and read them.
class MemoryRecords final : public RecordSink, public RecordSource {
 public:
  MemoryRecords() = default;
  explicit MemoryRecords(std::vector<std::string> lines) : unread_(lines.begin(), lines.end()) {}

  std::optional<std::string_view> read_record() override {
    if (unread_.empty()) return std::nullopt;
    read_ = unread_.front();
    unread_.pop_front();
    return std::string_view(read_);
  }
  std::string_view source_name() const override { return "memory"; }
  std::size_t unread() const { return unread_.size(); }

  // Each record taken, without its line end.
  std::vector<std::string> written;

 private:
  TextBuffer& record_buffer() override { return composed_; }
  void take_record(std::size_t start) override {
    written.emplace_back(composed_.view().substr(start, composed_.size() - start - 2));
    composed_.cut_to(start);
  }

  std::deque<std::string> unread_;
  std::string read_;
  TextBuffer composed_;
};

// Writes a record given whole, without its line end, as the routes compose theirs.
inline void write_record(RecordSink& sink, std::string_view record) {
  RecordInPlace composed(sink);
  composed.put(record);
  composed.end();
}

}  // namespace quarnell::tests
