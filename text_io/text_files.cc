#include "text_io/text_files.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "text_io/ending.h"

namespace quarnell {
namespace {

// A file is read in pieces of this size; every record of the system is far shorter.
constexpr std::size_t kReadChunk = 4096;

FileHandle handle_of(OpenedFile opened) {
  FileHandle handle;
  handle.read_only = opened.read_only;
  if (opened.created) handle.size = 0;
  handle.file = std::move(opened.file);
  return handle;
}

// Closes the handle for good. A failed close of a file written to is failure 38, unless
// `reported` says its loss was reported already.
void give_back(const std::string& name, FileHandle& handle, bool reported = false) {
  if (!handle.file) return;
  const bool closed = handle.file->close();
  handle.file.reset();
  if (!closed && handle.written && !reported) report_failure(failure::kWriteFailed, name);
}

std::string_view without_carriage_return(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

TextFile::TextFile(ChannelMemory& memory, OpenedFile opened)
    : memory_(memory), open_failure_(opened.failure) {
  handle_ = handle_of(std::move(opened));
  pending_.clear();  // what an earlier opening could not write out
  read_buffer_.clear();
}

TextFile::TextFile(ChannelMemory& memory, FileHandle handle)
    : memory_(memory), handle_(std::move(handle)), open_failure_(0) {
  pending_.clear();
  read_buffer_.clear();
}

void TextFile::fail_open() const { report_failure(open_failure_, memory_.name); }

void TextFile::take_record(std::size_t start) {
  if (!handle_.file) fail_open();
  if (handle_.read_only) report_failure(failure::kReadOnly, memory_.name);
  read_buffer_.clear();
  const std::size_t length = pending_.size() - start;
  if (cut_pending_) {
    // The record replaces everything from the position on.
    std::size_t kept = 0;
    if (position_ >= pending_start_ && position_ <= pending_start_ + start) {
      kept = static_cast<std::size_t>(position_ - pending_start_);
    } else {
      pending_start_ = position_;
    }
    pending_.erase(kept, start - kept);
    cut_after_pending_ = true;
    cut_pending_ = false;
  } else if (start == 0) {
    pending_start_ = position_;  // the end of the file
  }
  position_ += length;
}

std::optional<std::string_view> TextFile::read_record() {
  if (!handle_.file) fail_open();
  if (pending_.empty() || position_ < pending_start_) {
    flush();
    return read_from_file();
  }
  // The file ends with the pending records, each ending in a line end.
  const std::size_t offset = static_cast<std::size_t>(position_ - pending_start_);
  const std::string_view records = pending_.view();
  const std::size_t end = records.find('\n', offset);
  if (end == std::string_view::npos) return std::nullopt;
  position_ = pending_start_ + end + 1;
  return without_carriage_return(records.substr(offset, end - offset));
}

std::optional<std::string_view> TextFile::read_from_file() {
  std::string& line = memory_.line;
  line.clear();
  for (;;) {
    if (position_ < read_start_ || position_ >= read_start_ + read_buffer_.size()) {
      read_buffer_.resize(kReadChunk);
      std::size_t got = 0;
      if (!handle_.file->read_at(position_, read_buffer_.data(), kReadChunk, &got)) {
        read_buffer_.clear();
        report_failure(failure::kReadFailed, memory_.name);
      }
      read_buffer_.resize(got);
      read_start_ = position_;
      if (got == 0) {
        if (line.empty()) return std::nullopt;
        break;  // a last record without a line end
      }
    }
    const std::string_view chunk =
        std::string_view(read_buffer_).substr(static_cast<std::size_t>(position_ - read_start_));
    const std::size_t end = chunk.find('\n');
    if (end != std::string_view::npos) {
      line.append(chunk.substr(0, end));
      position_ += end + 1;
      break;
    }
    line.append(chunk);
    position_ += chunk.size();
  }
  return without_carriage_return(line);
}

void TextFile::rewind() {
  position_ = 0;
  cut_pending_ = true;
}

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
  const std::size_t last_line_end =
      written == 0 ? std::string_view::npos : pending_.view().rfind('\n', written - 1);
  pending_.clear();  // its memory stays for the next records
  if (whole && (!cut || handle_.file->truncate(end))) {
    cut_after_pending_ = false;
    handle_.size = cut ? end : std::max(handle_.size.value_or(0), end);
    return true;
  }
  failed_ = true;
  handle_.size.reset();
  if (written > 0) {
    // No half record stays: back to the last whole one written, or to where writing began.
    handle_.file->truncate(start +
                           (last_line_end == std::string_view::npos ? 0 : last_line_end + 1));
  }
  return false;
}

void TextFile::flush() {
  if (!hand_over_pending()) report_failure(failure::kWriteFailed, memory_.name);
}

void TextFile::close() {
  if (!handle_.file) return;
  const bool reported_before = failed_;
  const bool flushed = reported_before || hand_over_pending();
  give_back(memory_.name, handle_, reported_before || !flushed);
  if (!flushed) report_failure(failure::kWriteFailed, memory_.name);
}

int TextFile::open_again(OpenedFile opened) {
  open_failure_ = opened.failure;
  handle_ = handle_of(std::move(opened));
  cut_pending_ = true;
  read_buffer_.clear();
  return open_failure_;
}

FileHandle TextFile::keep() {
  if (handle_.file) flush();
  return std::move(handle_);
}

TextFiles::TextFiles(FileSystem& file_system, const std::vector<std::string>& kept)
    : file_system_(file_system) {
  for (const std::string& name : kept) kept_[name];
}

int TextFiles::open(Channel channel, std::string_view name, OnOpenFailure on_failure) {
  close(channel);
  std::optional<TextFile>& file = open_[static_cast<std::size_t>(channel)];
  on_failure_[static_cast<std::size_t>(channel)] = on_failure;
  ChannelMemory& memory = memory_[static_cast<std::size_t>(channel)];
  memory.name.assign(name.data(), name.size());
  const auto kept = kept_.find(name);
  if (kept != kept_.end() && kept->second.file) {
    file.emplace(memory, std::exchange(kept->second, FileHandle{}));
    return 0;
  }
  OpenedFile opened = open_with_handles_to_spare(memory.name);
  const int status = opened.file ? 0 : opened.failure;
  if (status != 0 && on_failure == OnOpenFailure::kEndRun) report_failure(status, memory.name);
  file.emplace(memory, std::move(opened));
  return status;
}

OpenedFile TextFiles::open_with_handles_to_spare(const std::string& name) {
  OpenedFile opened = file_system_.open(name);
  // Kept handles only save openings: they give way to a file that needs a handle.
  if (!opened.file && opened.out_of_handles && holds_kept()) {
    give_back_kept();
    opened = file_system_.open(name);
  }
  return opened;
}

bool TextFiles::holds_kept() const {
  return std::any_of(kept_.begin(), kept_.end(),
                     [](const auto& kept) { return kept.second.file != nullptr; });
}

TextFile& TextFiles::on(Channel channel) {
  std::optional<TextFile>& file = open_[static_cast<std::size_t>(channel)];
  if (!file) throw std::logic_error("no file is open on the channel");
  return *file;
}

void TextFiles::close(Channel channel) {
  std::optional<TextFile>& open = open_[static_cast<std::size_t>(channel)];
  if (!open) return;
  const auto kept = kept_.find(open->source_name());
  if (kept == kept_.end()) return close_for_good(channel);
  // Off the channel first, so that a failed flush leaves nothing open there.
  TextFile file = std::move(*open);
  open.reset();
  kept->second = file.keep();
}

void TextFiles::close_for_good(Channel channel) {
  // Off the channel first, so that a failed close leaves nothing open there.
  std::optional<TextFile> file = std::move(open_[static_cast<std::size_t>(channel)]);
  open_[static_cast<std::size_t>(channel)].reset();
  if (file) file->close();
}

void TextFiles::flush_all() {
  for (std::optional<TextFile>& file : open_) {
    if (file) file->flush();
  }
}

void TextFiles::give_back_kept() {
  FirstEnding endings;
  for (auto& kept : kept_) endings.take([&] { give_back(kept.first, kept.second); });
  endings.report();
}

void TextFiles::give_back_all() {
  FirstEnding endings;
  for (std::optional<TextFile>& file : open_) {
    if (file) endings.take([&] { file->close(); });
  }
  endings.take([&] { give_back_kept(); });
  endings.report();
}

void TextFiles::open_again() {
  for (std::size_t channel = 0; channel < kChannels; ++channel) {
    std::optional<TextFile>& file = open_[channel];
    if (!file) continue;
    const std::string& name = memory_[channel].name;
    const int status = file->open_again(open_with_handles_to_spare(name));
    if (status != 0 && on_failure_[channel] == OnOpenFailure::kEndRun) report_failure(status, name);
  }
}

void TextFiles::close_all() {
  FirstEnding endings;
  for (std::size_t channel = 0; channel < kChannels; ++channel) {
    endings.take([&] { close_for_good(static_cast<Channel>(channel)); });
  }
  endings.take([&] { give_back_kept(); });
  endings.report();
}

}  // namespace quarnell
