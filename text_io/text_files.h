#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_io/file_system.h"
#include "text_io/records.h"
#include "text_io/text_buffer.h"

namespace quarnell {

// An open file of the system's and what is known of it. A file that keeps its handle hands
// this from one opening of its name to the next.
struct FileHandle {
  std::unique_ptr<File> file;
  bool read_only = false;
  std::optional<std::uint64_t> size;  // the file's length, when known
  bool written = false;               // bytes reached the file through this handle
};

// A file that the run opens again and again, and the handle it keeps between its openings.
struct KeptHandle {
  enum class State {
    kNotHeld,  // its next opening asks the system: before the first, or once closed
    kHeld,     // the handle is kept here, for the next opening
    kOpen,     // open on a channel, whose file has the handle
  };
  std::string name;
  State state = State::kNotHeld;
  FileHandle handle;  // in kHeld alone
};

// What a failed opening does: hand its failure number to the caller, or end the run.
enum class OnOpenFailure { kReturnStatus, kEndRun };

// A channel of the run and the file open on it, one at a time: a text file of records ending
// in CR LF. The first record written after an opening or a rewind becomes the last record of
// the file.
//
// Records are composed in memory and reach the operating system together, in one write, at
// `flush` or when the file is closed; records not yet flushed are read back from memory, in
// place. The file is cut after them only where it may hold more. A write that the operating
// system refuses leaves the file as it was when it wrote nothing, and cut back to its last
// whole record when it wrote part. The channel's memory (pending records, reads, the name)
// serves each file opened on it, so that once the run is under way a record written or read
// allocates nothing, and an opening nothing but the operating system's file object.
//
// How the file stands is its State. TextFiles makes every move between states; a record
// written or read where none is open ends the run with the opening's failure, or is a
// programming error.
class TextFile final : public RecordSink, public RecordSource {
 public:
  enum class State {
    kClosed,         // nothing open: none opened yet, closed, or its handle kept
    kOpen,           // on a handle of the system's, for reading and writing or reading only
    kOpeningFailed,  // the opening's failure number waits for the file's first write or read
    kGivenBack,      // given back to the system for a command at a pause, to be opened again
  };

  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  State state() const { return state_; }
  std::optional<std::string_view> read_record() override;
  std::string_view source_name() const override { return name(); }
  void rewind();
  // The records written so far reach the operating system; a refusal is failure 38.
  void flush();

 private:
  friend class TextFiles;

  // The moves, each from the states named; any other is a programming error.
  // Each opening's failure is returned, or with kEndRun ends the run at once, naming the file.
  // kClosed -> kOpen or kOpeningFailed: `name`, as `opening` opens it, with `kept` its kept
  // handle (kNotHeld -> kOpen) if it keeps one.
  int open(std::string_view name, KeptHandle* kept, OnOpenFailure on_failure,
           const std::function<OpenedFile(const std::string& name)>& opening);
  // kClosed -> kOpen: on the handle kept from the name's last opening (kHeld -> kOpen), at the
  // file's start.
  void open_kept(KeptHandle& kept, OnOpenFailure on_failure);
  // kOpen, kOpeningFailed or kGivenBack -> kClosed: flushed, then its handle kept (kOpen ->
  // kHeld) if the file keeps one, else closed for good (kOpen -> kNotHeld). A failed close of a
  // file written to is failure 38, as the system may have lost what it was given; one of a
  // file only opened or read passes.
  void close();
  // kOpen or kOpeningFailed -> kGivenBack: flushed and closed for good, to be opened again.
  void give_back();
  // kGivenBack -> kOpen or kOpeningFailed: the file that now bears the name, by a new
  // opening. The run's next record goes where its records end, or at the file's end when the
  // command left it shorter, and becomes the file's last.
  int open_again(OpenedFile opened);

  const std::string& name() const { return kept_ ? kept_->name : name_; }
  // An opening's outcome, from the position as it stands: kOpen or kOpeningFailed, whose
  // failure is returned or ends the run, as `on_failure_` says.
  int take(OpenedFile opened);
  int begin(FileHandle handle, int open_failure);
  void require(std::initializer_list<State> states) const;
  void require_kept(KeptHandle::State state) const;
  TextBuffer& record_buffer() override { return pending_; }
  void take_record(std::size_t start) override;
  // The open file for a write or read; the opening's failure ends the run here.
  FileHandle& usable();
  // Hands the pending records to the operating system; false when it refused.
  bool hand_over_pending();
  // Flushes, then hands the handle to the kept handle when `keep`, else closes it for good;
  // failure 38 as `close` says. Whether the handle was kept.
  bool let_go(bool keep);
  std::optional<std::string_view> read_from_file();

  State state_ = State::kClosed;
  std::string name_;            // a file's that keeps no handle
  KeptHandle* kept_ = nullptr;  // a file's that keeps one, with its name
  OnOpenFailure on_failure_ = OnOpenFailure::kEndRun;
  FileHandle handle_;
  int open_failure_ = 0;
  std::uint64_t position_ = 0;
  bool cut_pending_ = true;
  // Records not yet flushed: the file's content from offset pending_start_ to its end.
  TextBuffer pending_;
  std::uint64_t pending_start_ = 0;
  bool cut_after_pending_ = false;  // the file may hold older bytes beyond them
  bool failed_ = false;             // a refused write was reported: nothing more goes out
  // What was last read from the file itself, from offset read_start_; emptied by every write.
  std::string read_buffer_;
  std::uint64_t read_start_ = 0;
  std::string line_;  // a record read from the file in more than one piece
};

// The channels on which files are open: one file at a time on each.
enum class Channel { kEventsList, kEvtInfo, kScratch };

// The one owner of a run's files: its channels and the handles its scratch files keep. Every
// move of a file's life goes through here.
class TextFiles {
 public:
  // The files named in `kept` are opened again and again by the run. Each keeps the handle of
  // its first opening: its later openings, rewinds and closings happen on that handle, which
  // is closed for good only for a command at a pause, at `close_all`, or when an opening of
  // another file finds no free handle.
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
  // The file on the channel is closed; one that keeps its handle keeps it.
  void close(Channel channel);
  // Every open file's records reach the operating system.
  void flush_all();
  // Every file goes back to the operating system while `command` runs, so that it may
  // delete, rename, rewrite or append to any of them: the open ones flushed and closed, the
  // kept handles too. After it each file open on a channel is opened again by its name, the
  // one that then bears it (made anew if the command removed it); a failed opening ends the
  // run, or waits for the file's first write or read, as its first opening did.
  void give_back_during(const std::function<void()>& command);
  // Closes every file and gives back every kept handle, then reports the first failure.
  void close_all();

 private:
  static constexpr std::size_t kChannels = 3;

  OpenedFile open_with_handles_to_spare(const std::string& name);
  KeptHandle* kept_handle_of(std::string_view name);
  // Every handle held for a next opening is closed for good; that opening asks the system
  // again. The first failed close of a written file is reported once all are closed.
  void close_kept_handles();

  FileSystem& file_system_;
  std::array<TextFile, kChannels> channels_;
  // Never added to once made, so that a file's pointer to its kept handle stays good.
  std::vector<KeptHandle> kept_;
};

}  // namespace quarnell
