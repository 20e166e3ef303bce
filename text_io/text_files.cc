#include "text_io/text_files.h"

#include <stdexcept>
#include <utility>

#include "text_io/ending.h"

namespace quarnell {
namespace {

// A file is read in pieces of this size; every record of the system is far shorter.
constexpr std::size_t kReadChunk = 4096;

}  // namespace

TextFile::TextFile(std::string name, OpenedFile opened)
    : name_(std::move(name)),
      file_(std::move(opened.file)),
      read_only_(opened.read_only),
      open_failure_(opened.failure) {}

void TextFile::fail_open() const { report_failure(open_failure_, name_); }

void TextFile::write_record(std::string_view record) {
  if (!file_) fail_open();
  if (read_only_) report_failure(failure::kReadOnly, name_);
  read_buffer_.clear();
  if (cut_pending_) {
    // The record replaces everything from the position on.
    if (position_ >= pending_start_ && position_ <= pending_start_ + pending_.size()) {
      pending_.resize(static_cast<std::size_t>(position_ - pending_start_));
    } else {
      pending_.clear();
      pending_start_ = position_;
    }
    cut_after_pending_ = true;
    cut_pending_ = false;
  } else if (pending_.empty()) {
    pending_start_ = position_;  // the end of the file
  }
  pending_.append(record);
  pending_.append("\r\n");
  position_ += record.size() + 2;
}

std::optional<std::string> TextFile::read_record() {
  if (!file_) fail_open();
  if (pending_.empty() || position_ < pending_start_) {
    flush();
    return read_from_file();
  }
  // The file ends with the pending records, each ending in a line end.
  const std::size_t offset = static_cast<std::size_t>(position_ - pending_start_);
  const std::size_t end = pending_.find('\n', offset);
  if (end == std::string::npos) return std::nullopt;
  position_ = pending_start_ + end + 1;
  std::string line = pending_.substr(offset, end - offset);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> TextFile::read_from_file() {
  std::string line;
  for (;;) {
    if (position_ < read_start_ || position_ >= read_start_ + read_buffer_.size()) {
      read_buffer_.resize(kReadChunk);
      std::size_t got = 0;
      if (!file_->read_at(position_, read_buffer_.data(), kReadChunk, &got)) {
        read_buffer_.clear();
        report_failure(failure::kReadFailed, name_);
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
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void TextFile::rewind() {
  position_ = 0;
  cut_pending_ = true;
}

bool TextFile::write_out() {
  if (pending_.empty()) return true;
  const std::string bytes = std::move(pending_);
  pending_.clear();
  const std::uint64_t start = pending_start_;
  pending_start_ += bytes.size();
  const std::size_t written = file_->write_at(start, bytes);
  written_ = written_ || written > 0;
  if (written == bytes.size() && (!cut_after_pending_ || file_->truncate(start + bytes.size()))) {
    cut_after_pending_ = false;
    return true;
  }
  failed_ = true;
  if (written > 0) {
    // No half record stays: back to the last whole one written, or to where writing began.
    const std::size_t last_line_end = bytes.rfind('\n', written - 1);
    file_->truncate(start + (last_line_end == std::string::npos ? 0 : last_line_end + 1));
  }
  return false;
}

void TextFile::flush() {
  if (!write_out()) report_failure(failure::kWriteFailed, name_);
}

void TextFile::close() {
  if (!file_) return;
  const bool reported_before = failed_;
  const bool flushed = reported_before || write_out();
  const bool closed = file_->close();
  file_.reset();
  if (!flushed || (!closed && written_ && !reported_before)) {
    report_failure(failure::kWriteFailed, name_);
  }
}

int TextFiles::open(Channel channel, std::string_view name, OnOpenFailure on_failure) {
  close(channel);
  OpenedFile opened = file_system_.open(std::string(name));
  const int status = opened.file ? 0 : opened.failure;
  if (status != 0 && on_failure == OnOpenFailure::kEndRun) report_failure(status, name);
  open_[static_cast<std::size_t>(channel)].emplace(std::string(name), std::move(opened));
  return status;
}

TextFile& TextFiles::on(Channel channel) {
  std::optional<TextFile>& file = open_[static_cast<std::size_t>(channel)];
  if (!file) throw std::logic_error("no file is open on the channel");
  return *file;
}

void TextFiles::close(Channel channel) {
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

void TextFiles::close_all() {
  std::optional<RunEnded> first_failure;
  for (std::size_t channel = 0; channel < kChannels; ++channel) {
    const std::optional<RunEnded> failure =
        ending_of([&] { close(static_cast<Channel>(channel)); });
    if (!first_failure) first_failure = failure;
  }
  if (first_failure) throw *first_failure;
}

}  // namespace quarnell
