#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "text_io/file_system.h"

namespace quarnell::tests {

// A fresh folder for one test, removed afterwards. The working directory is left alone.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The platform's file system, taking every name inside `root` as the system takes it inside
// its working directory.
class RootedFileSystem final : public FileSystem {
 public:
  explicit RootedFileSystem(const std::filesystem::path& root);
  ~RootedFileSystem() override;
  OpenedFile open(const std::string& path) override;

 private:
  std::string root_;
  std::unique_ptr<FileSystem> real_;
};

}  // namespace quarnell::tests
