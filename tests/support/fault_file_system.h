#pragma once

#include <map>
#include <memory>
#include <string>

#include "text_io/file_system.h"

namespace quarnell::tests {

// How much of a refused write reaches the file before the refusal.
enum class WriteRefusal {
  kHalf,     // the first half of the bytes, as a full disk does
  kNothing,  // none, as an I/O error does
};

// What goes wrong with one file, named as the system opens it (backslashes). Writes, reads
// and closes are counted from 1 over the run, over every opening of the name.
struct FileFault {
  int open_failure = 0;    // the open fails with this failure number
  bool read_only = false;  // the open succeeds for reading only: writes and cuts are refused
  int failing_write = 0;   // this write is refused
  WriteRefusal refusal = WriteRefusal::kHalf;
  int failing_read = 0;   // this read is refused
  int failing_cut = 0;    // this cut (truncation) is refused
  int failing_size = 0;   // this ask for the file's length is refused
  int failing_close = 0;  // this close gives the file back but reports a failure
};

// A fault of one kind alone; the calls are counted as for FileFault.
FileFault refused_opening(int failure);
FileFault read_only();
FileFault failing_write(int number, WriteRefusal refusal = WriteRefusal::kHalf);
FileFault failing_read(int number);
FileFault failing_cut(int number);
FileFault failing_size(int number);
FileFault failing_close(int number);

// What a write of `bytes` refused with WriteRefusal::kHalf leaves of them as whole records: the
// records of its first half that end there.
std::string whole_records_of_half(const std::string& bytes);

// Another file system (in memory, or the real one) with faults injected by file name, as the
// operating system would give them. Also counts the calls that reach each file.
class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner, std::map<std::string, FileFault> faults = {});

  OpenedFile open(const std::string& path) override;

  struct Counts {
    int opens = 0;
    int writes = 0;
    int reads = 0;
    int cuts = 0;
    int closes = 0;
    int sizes = 0;  // asks for the file's length
  };
  // By the name the system opened, for every file opened.
  const std::map<std::string, Counts>& counts() const { return counts_; }

 private:
  FileSystem& inner_;
  std::map<std::string, FileFault> faults_;
  std::map<std::string, Counts> counts_;
};

}  // namespace quarnell::tests
