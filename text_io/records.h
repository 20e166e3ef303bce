#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#include "text_io/text_buffer.h"

namespace quarnell {

// Where the routes put records: standard output or a text file. A record is composed directly
// at the end of the sink's own buffer (RecordInPlace), where its bytes stay until they reach
// the operating system: nothing is copied on the way, and nothing is allocated once the
// buffer has grown to what the run writes between two settle points.
class RecordSink {
 public:
  virtual ~RecordSink() = default;

 private:
  friend class RecordInPlace;
  // The buffer at whose end records are composed.
  virtual TextBuffer& record_buffer() = 0;
  // The buffer from `start` to its end is a whole record with its line end: the sink takes
  // it. A sink that refuses it ends the run, and the record is dropped.
  virtual void take_record(std::size_t start) = 0;
};

// A record being composed at the end of a sink's buffer, column by column. It becomes the
// sink's at `end`; until then it is no part of the sink's records, so a run that ends in the
// middle of it (a run-time check, a failure) leaves none of its characters anywhere: they are
// taken off the buffer when the composer goes. One at a time on a sink.
class RecordInPlace {
 public:
  explicit RecordInPlace(RecordSink& sink)
      : sink_(sink), buffer_(sink.record_buffer()), start_(buffer_.size()) {}
  ~RecordInPlace() {
    if (buffer_.size() > start_) buffer_.cut_to(start_);
  }
  RecordInPlace(const RecordInPlace&) = delete;
  RecordInPlace& operator=(const RecordInPlace&) = delete;

  // The characters composed so far.
  std::size_t length() const { return buffer_.size() - start_; }
  // Moves the position to the right; the columns passed over become blanks only when
  // something is put beyond them.
  void skip(std::size_t columns) { skipped_ += columns; }
  void put(std::string_view characters) {
    if (skipped_ != 0) put_columns(0);
    buffer_.append(characters);
  }
  // `count` columns at the position, for a field to fill in place, every one of them: where
  // they begin.
  char* put_columns(std::size_t count) {
    char* at = buffer_.extend(skipped_ + count);
    if (skipped_ != 0) std::memset(at, ' ', skipped_);
    at += skipped_;
    skipped_ = 0;
    return at;
  }
  // The record ends with what it holds and the sink takes it; the next record begins.
  void end() {
    char* line_end = buffer_.extend(2);
    line_end[0] = '\r';
    line_end[1] = '\n';
    skipped_ = 0;
    sink_.take_record(start_);
    start_ = buffer_.size();
  }

 private:
  RecordSink& sink_;
  TextBuffer& buffer_;
  std::size_t start_;
  std::size_t skipped_ = 0;
};

// Where the routes take records from: standard input or a text file.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next record without its line end, or nothing when the source has ended. The record
  // is read in place: the view holds until the source is read again or, for a file, written
  // to (a record composed there may move the bytes the view points into).
  virtual std::optional<std::string_view> read_record() = 0;
  // Named in failure reports: a file name, or "standard input".
  virtual std::string_view source_name() const = 0;
};

}  // namespace quarnell
