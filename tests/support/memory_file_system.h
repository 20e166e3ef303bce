#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "text_io/file_system.h"

namespace quarnell::tests {

// Files kept in memory behind the same interface as the operating system's, by the names the
// system opens them with (relative, with backslashes), so that a unit test touches neither
// the disk nor the working directory. The folders are given; a name in any other folder is a
// missing file (29), and a folder's own name refuses access (9).
class MemoryFileSystem final : public FileSystem {
 public:
  explicit MemoryFileSystem(std::set<std::string> folders = {"event"});

  OpenedFile open(const std::string& path) override;

  bool exists(const std::string& path) const { return files_.count(path) != 0; }
  // The file's bytes; empty for a missing file.
  std::string read(const std::string& path) const;
  void write(const std::string& path, const std::string& bytes);
  void remove(const std::string& path) { files_.erase(path); }
  // The file opens for reading only from now on, as a write-protected one does.
  void protect(const std::string& path);
  // Every file by name.
  std::map<std::string, std::string> files() const;
  // Handles handed out and not yet closed.
  int open_handles() const { return *open_handles_; }

 private:
  struct Entry {
    std::string bytes;
    bool write_protected = false;
  };

  std::set<std::string> folders_;
  std::map<std::string, std::shared_ptr<Entry>> files_;
  std::shared_ptr<int> open_handles_ = std::make_shared<int>(0);
};

}  // namespace quarnell::tests
