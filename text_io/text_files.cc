/*
 * Keeps each channel's text file as a position plus a buffer of pending records, which
 * hand_over_pending writes at their file offset and then cuts the file behind. Records composed at
 * the end of pending_ are taken by take_record. Reads come from the pending records while the
 * position lies among them; otherwise the pending records are flushed and the file is read in
 * chunks. TextFiles owns the channels and a list of kept handles, which outlive a close so that
 * reopening the same name needs no opening. The kept handles are closed when handles run out,
 * while a command runs, or at the end.
 */
#include "text_io/text_files.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "text_io/ending.h"

namespace quarnell {
namespace {

// A file is read in pieces of this size; every record of the system is far shorter.
constexpr std::size_t kReadChunk = 4096;

// Names a state for the logic_error that require throws; the trailing return covers a value
// outside the enumerators.
const char* state_name(TextFile::State state) {
  switch (state) {
    case TextFile::State::kClosed:
      return "closed";
    case TextFile::State::kOpen:
      return "open";
    case TextFile::State::kOpeningFailed:
      return "of a failed opening";
    case TextFile::State::kGivenBack:
      return "given back";
  }
  return "unknown";
}

// Closes the handle for good. A failed close of a file written to is failure 38, unless
// `reported` says its loss was reported already.
void close_handle(std::string_view name, FileHandle& handle, bool reported = false) {
  if (!handle.file) return;
  const bool closed = handle.file->close();
  // The file is dropped even when its close fails, so the handle is never closed twice.
  handle.file.reset();
  if (!closed && handle.written && !reported) report_failure(failure::kWriteFailed, name);
}

// Records end in CR LF, so once the LF is split off, one trailing CR is removed; a line ending in
// a lone LF passes unchanged.
std::string_view without_carriage_return(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

// Guards the order of calls: a state outside the list is a logic error whose message names the
// file and its state.
void TextFile::require(std::initializer_list<State> states) const {
  if (std::find(states.begin(), states.end(), state_) == states.end()) {
    throw std::logic_error(std::string("the file ") + std::string(source_name()) + " is " +
                           state_name(state_) + " here");
  }
}

// A failed opening carries its failure code and no file. A freshly created file is known to be
// empty, which later lets hand_over_pending skip its cut.
int TextFile::take(OpenedFile opened) {
  const int open_failure = opened.file ? 0 : opened.failure;
  FileHandle handle;
  handle.read_only = opened.read_only;
  if (opened.created) handle.size = 0;
  handle.file = std::move(opened.file);
  return begin(std::move(handle), open_failure);
}

// Every opening, fresh or from a kept handle, starts here. The first record written will cut the
// file from the position, and the buffers of an earlier opening are dropped. With kEndRun a failed
// opening is reported at once; otherwise the failure waits in open_failure_ until usable() is
// reached.
int TextFile::begin(FileHandle handle, int open_failure) {
  handle_ = std::move(handle);
  open_failure_ = open_failure;
  state_ = handle_.file ? State::kOpen : State::kOpeningFailed;
  if (kept_) kept_->state = KeptHandle::State::kOpen;
  cut_pending_ = true;
  failed_ = false;
  pending_.clear();  // what an earlier opening could not write out
  read_buffer_.clear();
  if (open_failure != 0 && on_failure_ == OnOpenFailure::kEndRun) {
    report_failure(open_failure, source_name());
  }
  return open_failure;
}

void TextFile::require_kept(KeptHandle::State state) const {
  if (kept_->state != state) {
    throw std::logic_error("the kept handle of " + kept_->name + " is not where it should be");
  }
}

int TextFile::open(std::string_view name, KeptHandle* kept, OnOpenFailure on_failure,
                   const std::function<OpenedFile(const std::string& name)>& opening) {
  require({State::kClosed});
  kept_ = kept;
  // A kept name must not be held here, since TextFiles::open hands a held handle to open_kept
  // instead.
  if (kept_) require_kept(KeptHandle::State::kNotHeld);
  if (!kept_) name_.assign(name.data(), name.size());
  on_failure_ = on_failure;
  position_ = 0;
  return take(opening(this->name()));
}

// Takes over the kept handle and leaves an empty one in its place, so there is no failure to
// report; begin marks the kept record kOpen.
void TextFile::open_kept(KeptHandle& kept, OnOpenFailure on_failure) {
  require({State::kClosed});
  kept_ = &kept;
  require_kept(KeptHandle::State::kHeld);
  on_failure_ = on_failure;
  position_ = 0;
  begin(std::exchange(kept.handle, FileHandle{}), 0);
}

// For a kept name, the handle goes back to the kept list only when let_go flushed everything
// without an earlier failure.
void TextFile::close() {
  require({State::kOpen, State::kOpeningFailed, State::kGivenBack});
  if (!kept_) {
    let_go(false);
    return;
  }
  require_kept(KeptHandle::State::kOpen);
  kept_->state = KeptHandle::State::kNotHeld;  // unless its handle is kept after all
  if (let_go(true)) kept_->state = KeptHandle::State::kHeld;
}

// Flushes and closes the handle but keeps the name and position, so that open_again can resume
// after a command.
void TextFile::give_back() {
  require({State::kOpen, State::kOpeningFailed});
  let_go(false);
  state_ = State::kGivenBack;
}

// Returns true only when the handle moved to the kept list. A failure reported earlier skips the
// flush and suppresses a second report of a failed close; a flush that fails now reports
// kWriteFailed after the close.
bool TextFile::let_go(bool keep) {
  // Closed first, so that a failure on the way leaves nothing open on the channel.
  state_ = State::kClosed;
  if (!handle_.file) return false;
  const bool reported_before = failed_;
  const bool flushed = reported_before || hand_over_pending();
  if (keep && flushed && !reported_before) {
    kept_->handle = std::move(handle_);
    return true;
  }
  close_handle(source_name(), handle_, reported_before || !flushed);
  if (!flushed) report_failure(failure::kWriteFailed, source_name());
  return false;
}

int TextFile::open_again(OpenedFile opened) {
  require({State::kGivenBack});
  const std::uint64_t records_end = position_;
  if (take(std::move(opened)) != 0) return open_failure_;
  // Never beyond the file's end, where a record would leave a gap of zero bytes before it.
  if (records_end > 0 && !handle_.size) {
    std::uint64_t size = 0;
    if (!handle_.file->size(&size)) report_failure(failure::kReadFailed, source_name());
    handle_.size = size;
  }
  // For example, if the position was 500 and the command shortened the file to 300, the position
  // becomes 300. A failed reopening returns above and leaves the file in kOpeningFailed.
  position_ = std::min(records_end, handle_.size.value_or(0));
  return 0;
}

// Every use of the file passes through here: a deferred opening failure is reported now, and any
// state other than kOpen throws.
FileHandle& TextFile::usable() {
  if (state_ != State::kOpen) {
    if (state_ == State::kOpeningFailed) report_failure(open_failure_, source_name());
    require({State::kOpen});
  }
  return handle_;
}

// The new record fills pending_ from start to its end. Afterwards position_ equals the file offset
// just past pending_, which keeps appended records contiguous.
void TextFile::take_record(std::size_t start) {
  if (usable().read_only) report_failure(failure::kReadOnly, source_name());
  // File bytes cached for reading may no longer match the file.
  read_buffer_.clear();
  const std::size_t length = pending_.size() - start;
  if (cut_pending_) {
    // The record replaces everything from the position on.
    std::size_t kept = 0;
    // For example, if pending_ starts at file offset 100 with 30 bytes before the record and the
    // position is 110, then 10 bytes stay, the 20 after them go, and the record lands at offset
    // 110.
    if (position_ >= pending_start_ && position_ <= pending_start_ + start) {
      kept = static_cast<std::size_t>(position_ - pending_start_);
    } else {
      pending_start_ = position_;
    }
    pending_.erase(kept, start - kept);
    // The file may hold bytes past the new records, so the next hand-over cuts them off.
    cut_after_pending_ = true;
    cut_pending_ = false;
  } else if (start == 0) {
    pending_start_ = position_;  // the end of the file
  }
  position_ += length;
}

// While the position lies inside the pending records, they are the file's tail and lines are read
// from them without a write. Otherwise they are flushed first, so that the file read sees them.
std::optional<std::string_view> TextFile::read_record() {
  usable();
  if (pending_.empty() || position_ < pending_start_) {
    flush();
    return read_from_file();
  }
  // The file ends with the pending records, each ending in a line end.
  const std::size_t offset = static_cast<std::size_t>(position_ - pending_start_);
  const std::string_view records = pending_.view();
  const std::size_t end = records.find('\n', offset);
  // No LF after the offset means the position is at the file's end.
  if (end == std::string_view::npos) return std::nullopt;
  position_ = pending_start_ + end + 1;
  return without_carriage_return(records.substr(offset, end - offset));
}

// Reads through a cached chunk that starts at read_start_. A record spanning chunks is gathered in
// line_, whose view holds until the next read.
std::optional<std::string_view> TextFile::read_from_file() {
  line_.clear();
  for (;;) {
    if (position_ < read_start_ || position_ >= read_start_ + read_buffer_.size()) {
      read_buffer_.resize(kReadChunk);
      std::size_t got = 0;
      if (!handle_.file->read_at(position_, read_buffer_.data(), kReadChunk, &got)) {
        read_buffer_.clear();
        report_failure(failure::kReadFailed, source_name());
      }
      read_buffer_.resize(got);
      read_start_ = position_;
      // Zero bytes means the end of the file: with nothing gathered the source has ended, while a
      // partial line is returned as the last record.
      if (got == 0) {
        if (line_.empty()) return std::nullopt;
        break;  // a last record without a line end
      }
    }
    const std::string_view chunk =
        std::string_view(read_buffer_).substr(static_cast<std::size_t>(position_ - read_start_));
    const std::size_t end = chunk.find('\n');
    if (end != std::string_view::npos) {
      line_.append(chunk.substr(0, end));
      position_ += end + 1;
      break;
    }
    line_.append(chunk);
    position_ += chunk.size();
  }
  return without_carriage_return(line_);
}

// The next record written replaces everything from the start of the file.
void TextFile::rewind() {
  require({State::kOpen, State::kOpeningFailed});
  position_ = 0;
  cut_pending_ = true;
}

// Writes pending_ at pending_start_ and moves pending_start_ past it whether or not the write
// succeeds. It returns false and marks the file failed when the write is short or the cut fails.
bool TextFile::hand_over_pending() {
  if (pending_.empty()) return true;
  const std::uint64_t start = pending_start_;
  const std::uint64_t end = start + pending_.size();
  pending_start_ = end;
  // A file known to hold no more than this needs no cut: a fresh one, or a kept one that
  // this run wrote to the same length before.
  const bool cut = cut_after_pending_ && !(handle_.size && *handle_.size <= end);
  const std::size_t written = handle_.file->write_at(start, pending_.view());
  handle_.written = handle_.written || written > 0;
  const bool whole = written == pending_.size();
  // For example, if pending starts at offset 200 with 50 bytes and 37 are written, and the last LF
  // among them is at index 29, the file is cut back to 230.
  const std::size_t last_line_end =
      written == 0 ? std::string_view::npos : pending_.view().rfind('\n', written - 1);
  pending_.clear();  // its memory stays for the next records
  if (whole && (!cut || handle_.file->truncate(end))) {
    cut_after_pending_ = false;
    // After a cut the size is exactly end; without one the file may reach beyond it, so the larger
    // value is kept.
    handle_.size = cut ? end : std::max(handle_.size.value_or(0), end);
    return true;
  }
  failed_ = true;
  // The size can no longer be trusted, so a later hand-over will not skip its cut on the strength
  // of it.
  handle_.size.reset();
  if (written > 0) {
    // No half record stays: back to the last whole one written, or to where writing began.
    handle_.file->truncate(start +
                           (last_line_end == std::string_view::npos ? 0 : last_line_end + 1));
  }
  return false;
}

// A file that is not open holds no pending records: let_go flushes before the handle goes, and
// begin clears what an earlier opening held.
void TextFile::flush() {
  if (state_ != State::kOpen) return;  // nothing can be pending
  if (!hand_over_pending()) report_failure(failure::kWriteFailed, source_name());
}

// Each kept name gets a record, which starts not held.
TextFiles::TextFiles(FileSystem& file_system, const std::vector<std::string>& kept)
    : file_system_(file_system) {
  kept_.resize(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) kept_[i].name = kept[i];
}

// Any file on the channel is closed first. A held kept handle is reused without an opening, so no
// opening failure can arise.
int TextFiles::open(Channel channel, std::string_view name, OnOpenFailure on_failure) {
  close(channel);
  TextFile& file = channels_[static_cast<std::size_t>(channel)];
  KeptHandle* kept = kept_handle_of(name);
  if (kept && kept->state == KeptHandle::State::kHeld) {
    file.open_kept(*kept, on_failure);
    return 0;
  }
  return file.open(name, kept, on_failure, [this](const std::string& system_name) {
    return open_with_handles_to_spare(system_name);
  });
}

// When the opening fails for lack of handles and some handles are kept, all of them are closed and
// the opening is tried once more.
OpenedFile TextFiles::open_with_handles_to_spare(const std::string& name) {
  OpenedFile opened = file_system_.open(name);
  // Kept handles only save openings: they give way to a file that needs a handle.
  const bool holds_kept = std::any_of(kept_.begin(), kept_.end(), [](const KeptHandle& kept) {
    return kept.state == KeptHandle::State::kHeld;
  });
  if (!opened.file && opened.out_of_handles && holds_kept) {
    close_kept_handles();
    opened = file_system_.open(name);
  }
  return opened;
}

KeptHandle* TextFiles::kept_handle_of(std::string_view name) {
  const auto found = std::find_if(kept_.begin(), kept_.end(),
                                  [name](const KeptHandle& kept) { return kept.name == name; });
  return found == kept_.end() ? nullptr : &*found;
}

// Throws for a closed channel; a channel that is given back or whose opening failed is still
// returned.
TextFile& TextFiles::on(Channel channel) {
  TextFile& file = channels_[static_cast<std::size_t>(channel)];
  if (file.state() == TextFile::State::kClosed) {
    throw std::logic_error("no file is open on the channel");
  }
  return file;
}

void TextFiles::close(Channel channel) {
  TextFile& file = channels_[static_cast<std::size_t>(channel)];
  if (file.state() != TextFile::State::kClosed) file.close();
}

void TextFiles::flush_all() {
  for (TextFile& file : channels_) file.flush();
}

// Each held handle is marked not held before it is closed. Every close runs inside endings.take,
// and endings.report comes only after the loop.
void TextFiles::close_kept_handles() {
  FirstEnding endings;
  for (KeptHandle& kept : kept_) {
    if (kept.state != KeptHandle::State::kHeld) continue;
    kept.state = KeptHandle::State::kNotHeld;
    endings.take([&] { close_handle(kept.name, kept.handle); });
  }
  endings.report();
}

// Order matters: pending records reach the files and every handle is closed before the command
// runs. Afterwards each given-back file reopens at its position. A failed reopening is not
// reported here but left in kOpeningFailed; with kEndRun, begin reports it at once.
void TextFiles::give_back_during(const std::function<void()>& command) {
  FirstEnding given_back;
  for (TextFile& file : channels_) {
    if (file.state() != TextFile::State::kClosed) given_back.take([&] { file.give_back(); });
  }
  given_back.take([&] { close_kept_handles(); });
  given_back.report();
  command();
  for (TextFile& file : channels_) {
    if (file.state() != TextFile::State::kGivenBack) continue;
    file.open_again(open_with_handles_to_spare(file.name()));
  }
}

// Closes every channel that is not closed, then the kept handles, and calls endings.report only
// after both.
void TextFiles::close_all() {
  FirstEnding endings;
  for (TextFile& file : channels_) {
    if (file.state() != TextFile::State::kClosed) endings.take([&] { file.close(); });
  }
  endings.take([&] { close_kept_handles(); });
  endings.report();
}

}  // namespace quarnell
