/*
 * Makes a randomly named folder under the temp directory and removes it afterwards, and points the
 * platform file system at a folder by prefixing every name.
 */
#include "tests/support/temp_directory.h"

#include <random>

#include "text_io/platform/platform.h"

namespace quarnell::tests {

TempDirectory::TempDirectory() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("quarnell-unit-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  // The error_code form keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ignored);
}

// The platform turns the backslashes of the system's names into its own separator.
RootedFileSystem::RootedFileSystem(const std::filesystem::path& root)
    : root_(root.string() + "\\"), real_(platform::make_file_system()) {}

RootedFileSystem::~RootedFileSystem() = default;

// root_ already ends in a backslash, so the system's relative name is simply appended.
OpenedFile RootedFileSystem::open(const std::string& path) { return real_->open(root_ + path); }

}  // namespace quarnell::tests
