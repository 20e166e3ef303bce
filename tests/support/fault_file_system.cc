/*
 * Wraps another FileSystem so that chosen calls on chosen files fail. open looks up the fault set
 * for the path, counts the open and, unless the open itself is refused, wraps the opened file in a
 * FaultyFile. Each FaultyFile holds references to that fault set and to the path's Counts, so
 * every handle opened under one name advances the same counters, and the file system must outlive
 * its files. The builders below return a FileFault with one field set.
 */
#include "tests/support/fault_file_system.h"

#include <utility>

namespace quarnell::tests {
namespace {

class FaultyFile final : public File {
 public:
  FaultyFile(std::unique_ptr<File> inner, const FileFault& fault, FaultyFileSystem::Counts& counts)
      : inner_(std::move(inner)), fault_(fault), counts_(counts) {}

  std::size_t write_at(std::uint64_t offset, std::string_view bytes) override {
    if (fault_.read_only) return 0;
    // Only writes that get past the read-only check are counted, and a failing_write of 0 never
    // matches because the count is at least 1 here. With kHalf, a 10-byte write passes its first 5
    // bytes on.
    if (++counts_.writes != fault_.failing_write) return inner_->write_at(offset, bytes);
    if (fault_.refusal == WriteRefusal::kNothing) return 0;
    return inner_->write_at(offset, bytes.substr(0, bytes.size() / 2));
  }

  bool truncate(std::uint64_t size) override {
    // On a read-only file the cut is refused before the || is reached, so it is not counted.
    if (fault_.read_only || ++counts_.cuts == fault_.failing_cut) return false;
    return inner_->truncate(size);
  }

  bool read_at(std::uint64_t offset, char* buffer, std::size_t size, std::size_t* got) override {
    if (++counts_.reads == fault_.failing_read) return false;
    return inner_->read_at(offset, buffer, size, got);
  }

  bool size(std::uint64_t* bytes) override {
    if (++counts_.sizes == fault_.failing_size) return false;
    return inner_->size(bytes);
  }

  bool close() override {
    // The inner file is closed first even when this close is to be reported as failed, so the
    // handle is given back either way.
    const bool closed = inner_->close();
    return ++counts_.closes != fault_.failing_close && closed;
  }

 private:
  std::unique_ptr<File> inner_;
  const FileFault& fault_;
  FaultyFileSystem::Counts& counts_;
};

const FileFault kNoFault;

// One field of a fault set, every other fault none.
FileFault with(int FileFault::*call, int number) {
  FileFault fault;
  fault.*call = number;
  return fault;
}

}  // namespace

FileFault refused_opening(int failure) { return with(&FileFault::open_failure, failure); }

FileFault read_only() {
  FileFault fault;
  fault.read_only = true;
  return fault;
}

FileFault failing_write(int number, WriteRefusal refusal) {
  FileFault fault = with(&FileFault::failing_write, number);
  fault.refusal = refusal;
  return fault;
}

FileFault failing_read(int number) { return with(&FileFault::failing_read, number); }
FileFault failing_cut(int number) { return with(&FileFault::failing_cut, number); }
FileFault failing_size(int number) { return with(&FileFault::failing_size, number); }
FileFault failing_close(int number) { return with(&FileFault::failing_close, number); }

std::string whole_records_of_half(const std::string& bytes) {
  const std::string half = bytes.substr(0, bytes.size() / 2);
  // With no '\n' in the half, rfind gives npos and npos + 1 wraps to 0, so the result is empty;
  // "ab\r\ncd\r\n" keeps "ab\r\n".
  return half.substr(0, half.rfind('\n') + 1);
}

FaultyFileSystem::FaultyFileSystem(FileSystem& inner, std::map<std::string, FileFault> faults)
    : inner_(inner), faults_(std::move(faults)) {}

OpenedFile FaultyFileSystem::open(const std::string& path) {
  const auto found = faults_.find(path);
  // std::map references survive later insertions, so the references handed to FaultyFile stay
  // valid.
  const FileFault& fault = found == faults_.end() ? kNoFault : found->second;
  Counts& counts = counts_[path];
  ++counts.opens;
  OpenedFile opened;
  if (fault.open_failure != 0) {
    opened.failure = fault.open_failure;
    return opened;
  }
  opened = inner_.open(path);
  if (!opened.file) return opened;
  opened.file = std::make_unique<FaultyFile>(std::move(opened.file), fault, counts);
  opened.read_only = opened.read_only || fault.read_only;
  return opened;
}

}  // namespace quarnell::tests
