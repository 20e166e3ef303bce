#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text_io/file_system.h"
#include "text_io/records.h"

namespace quarnell {

// A text file of records ending in CR LF. The first record written after an open or a rewind
// becomes the last record of the file. A file whose open failed stays here with its failure
// number, and its first write or read reports that failure.
//
// Records are collected in memory and reach the operating system together, in one write, at
// `flush` or `close`; records not yet flushed are read back from memory. A write that the
// operating system refuses leaves the file as it was when it wrote nothing, and cut back to
// its last whole record when it wrote part.
class TextFile final : public RecordSink, public RecordSource {
 public:
  TextFile(std::string name, OpenedFile opened);

  void write_record(std::string_view record) override;
  std::optional<std::string> read_record() override;
  std::string_view source_name() const override { return name_; }
  void rewind();
  // The records written so far reach the operating system; a refusal is failure 38.
  void flush();
  // Flushes, then gives the file back. A failed close of a file written to is failure 38, as
  // the system may have lost what it was given; one of a file only opened or read passes.
  void close();

 private:
  [[noreturn]] void fail_open() const;
  // Hands the pending records to the operating system; false when it refused.
  bool write_out();
  std::optional<std::string> read_from_file();

  std::string name_;
  std::unique_ptr<File> file_;
  bool read_only_;
  int open_failure_;
  std::uint64_t position_ = 0;
  bool cut_pending_ = true;
  // Records not yet flushed: the file's content from offset pending_start_ to its end.
  std::string pending_;
  std::uint64_t pending_start_ = 0;
  bool cut_after_pending_ = false;  // the file may hold older bytes beyond them
  bool written_ = false;            // bytes reached the file since the open
  bool failed_ = false;             // a refused write was reported: nothing more goes out
  // What was last read from the file itself, from offset read_start_; emptied by every write.
  std::string read_buffer_;
  std::uint64_t read_start_ = 0;
};

// The channels on which files are open: one file at a time on each.
enum class Channel { kEventsList, kEvtInfo, kScratch };

enum class OnOpenFailure { kReturnStatus, kEndRun };

class TextFiles {
 public:
  explicit TextFiles(FileSystem& file_system) : file_system_(file_system) {}

  // Closes what is open on the channel, then opens `name` there. Returns 0 or the failure
  // number of the open; with kEndRun a failure ends the run instead.
  int open(Channel channel, std::string_view name, OnOpenFailure on_failure);
  // The file open on the channel.
  TextFile& on(Channel channel);
  void rewind(Channel channel) { on(channel).rewind(); }
  void close(Channel channel);
  // Every open file's records reach the operating system.
  void flush_all();
  // Closes every open file, then reports the first failure among them.
  void close_all();

 private:
  static constexpr std::size_t kChannels = 3;

  FileSystem& file_system_;
  std::array<std::optional<TextFile>, kChannels> open_;
};

}  // namespace quarnell
