#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quarnell {

// An open file of the operating system, addressed by byte offset. Nothing is buffered here:
// what a call wrote has reached the operating system when it returns.
class File {
 public:
  virtual ~File() = default;
  // How many of the bytes reached the file: all of them, or fewer when the operating system
  // refused the rest.
  virtual std::size_t write_at(std::uint64_t offset, std::string_view bytes) = 0;
  // False when the operating system refuses.
  virtual bool truncate(std::uint64_t size) = 0;
  // `*got` is 0 at the end of the file. False when the operating system refuses.
  virtual bool read_at(std::uint64_t offset, char* buffer, std::size_t size, std::size_t* got) = 0;
  // The file's length in bytes. False when the operating system refuses.
  virtual bool size(std::uint64_t* bytes) = 0;
  // Gives the file back to the operating system. False when it reports a failure, which for
  // a file written to means that written bytes may not have reached it.
  virtual bool close() = 0;
};

struct OpenedFile {
  std::unique_ptr<File> file;  // null when the open failed
  bool read_only = false;
  // The open made the file, so it holds nothing yet; false also when that is not known.
  bool created = false;
  int failure = 0;  // the failure number of the open when `file` is null
  // The open failed for want of a free handle (too many files open): giving one back helps.
  bool out_of_handles = false;
};

// All file access of the system goes through this, so that tests can inject faults.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens the file for reading and writing, creating it when missing and leaving an existing
  // one unchanged; falls back to reading only when writing is refused. `path` is relative to
  // the working directory and written with backslashes.
  virtual OpenedFile open(const std::string& path) = 0;
};

}  // namespace quarnell
