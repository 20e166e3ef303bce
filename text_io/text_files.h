#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_io/file_system.h"
#include "text_io/records.h"
#include "text_io/text_buffer.h"

namespace quarnell {

// An open file and what is known of it. A file that keeps its handle hands this from one
// opening of its name to the next.
struct FileHandle {
  std::unique_ptr<File> file;
  bool read_only = false;
  std::optional<std::uint64_t> size;  // the file's length, when known
  bool written = false;               // bytes reached the file through this handle
};

// The memory a channel lends to each file opened on it: the file's name, its records not yet
// flushed, what was last read. It stays with the channel from one opening to the next, so
// that once the run is under way a record written or read allocates nothing, and an opening
// nothing but the operating system's file object.
struct ChannelMemory {
  std::string name;
  TextBuffer pending;
  std::string read;
  std::string line;  // a record read from the file in more than one piece
};

// A text file of records ending in CR LF. The first record written after an open or a rewind
// becomes the last record of the file. A file whose open failed stays here with its failure
// number, and its first write or read reports that failure.
//
// Records are composed in memory and reach the operating system together, in one write, at
// `flush` or `close`; records not yet flushed are read back from memory, in place. The file
// is cut after them only where it may hold more. A write that the operating system refuses
// leaves the file as it was when it wrote nothing, and cut back to its last whole record when
// it wrote part.
class TextFile final : public RecordSink, public RecordSource {
 public:
  // The file named `memory.name`, in the memory of its channel.
  TextFile(ChannelMemory& memory, OpenedFile opened);
  // An opening on a handle kept from an earlier one: at the start of the file, as a fresh
  // opening is, without asking the operating system.
  TextFile(ChannelMemory& memory, FileHandle handle);

  std::optional<std::string_view> read_record() override;
  std::string_view source_name() const override { return memory_.name; }
  void rewind();
  // The records written so far reach the operating system; a refusal is failure 38.
  void flush();
  // Flushes, then gives the file back. A failed close of a file written to is failure 38, as
  // the system may have lost what it was given; one of a file only opened or read passes.
  void close();
  // After a close: the file by its name as it now stands, from a new opening, at the run's
  // position, as an opening leaves a file: the next record written becomes its last,
  // whatever another program did to the file meanwhile. Returns 0 or the opening's failure
  // number, which the first write or read reports.
  int open_again(OpenedFile opened);
  // Flushes, then hands the handle over for a later opening of the same name instead of
  // giving it back; empty when the open had failed.
  FileHandle keep();

 private:
  TextBuffer& record_buffer() override { return pending_; }
  void take_record(std::size_t start) override;
  [[noreturn]] void fail_open() const;
  // Hands the pending records to the operating system; false when it refused.
  bool hand_over_pending();
  std::optional<std::string_view> read_from_file();

  ChannelMemory& memory_;
  FileHandle handle_;
  int open_failure_;
  std::uint64_t position_ = 0;
  bool cut_pending_ = true;
  // Records not yet flushed: the file's content from offset pending_start_ to its end.
  TextBuffer& pending_ = memory_.pending;
  std::uint64_t pending_start_ = 0;
  bool cut_after_pending_ = false;  // the file may hold older bytes beyond them
  bool failed_ = false;             // a refused write was reported: nothing more goes out
  // What was last read from the file itself, from offset read_start_; emptied by every write.
  std::string& read_buffer_ = memory_.read;
  std::uint64_t read_start_ = 0;
};

// The channels on which files are open: one file at a time on each.
enum class Channel { kEventsList, kEvtInfo, kScratch };

// What a failed opening does: hand its failure number to the caller, or end the run.
enum class OnOpenFailure { kReturnStatus, kEndRun };

class TextFiles {
 public:
  // The files named in `kept` are opened again and again by the run. Each keeps the handle of
  // its first opening: its later openings, rewinds and closings happen on that handle, which
  // goes back to the operating system only at `give_back_kept`, `give_back_all` or
  // `close_all`, or when an opening of another file finds no free handle.
  explicit TextFiles(FileSystem& file_system, const std::vector<std::string>& kept = {});

  // Closes what is open on the channel, then opens `name` there. Returns 0 or the failure
  // number of the open; with kEndRun a failure ends the run instead.
  //
  // A caller that asks for the status may leave it unexamined, as some of the system's
  // openings always have (temp0.fls, temp5.fls and the events list; the event file's writer
  // reports its own). Such a failure is not lost: the file stays on its channel with it, and
  // the file's first write or read ends the run with that opening's failure report, naming the
  // file.
  int open(Channel channel, std::string_view name, OnOpenFailure on_failure);
  // The file open on the channel.
  TextFile& on(Channel channel);
  void rewind(Channel channel) { on(channel).rewind(); }
  void close(Channel channel);
  // Every open file's records reach the operating system.
  void flush_all();
  // Every kept handle goes back to the operating system, so that another program finds those
  // files closed; the next opening of each asks the system again. The first failed close of
  // a written file is reported, once all are given back.
  void give_back_kept();
  // The open files go back to the operating system too, each flushed and closed, with the
  // kept handles: a command run at a pause may then delete, rename or rewrite any file of the
  // run. `open_again` opens each file open on a channel again by its name, so that the run
  // goes on with the file that then bears it (made anew if the command removed it); a failed
  // opening ends the run, or waits for the file's first write or read, as its first opening
  // did.
  void give_back_all();
  void open_again();
  // Closes every open file and gives back every kept handle, then reports the first failure.
  void close_all();

 private:
  static constexpr std::size_t kChannels = 3;

  OpenedFile open_with_handles_to_spare(const std::string& name);
  void close_for_good(Channel channel);
  bool holds_kept() const;

  FileSystem& file_system_;
  std::array<ChannelMemory, kChannels> memory_;  // before the files that use it
  std::array<std::optional<TextFile>, kChannels> open_;
  // What a failed opening of the file open on each channel does.
  std::array<OnOpenFailure, kChannels> on_failure_{};
  // By name: the handle kept for it, empty while the file is open or was never opened.
  std::map<std::string, FileHandle, std::less<>> kept_;
};

}  // namespace quarnell
