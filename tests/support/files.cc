/*
 * Reads and writes whole files in binary mode, collects every regular file under a folder keyed by
 * its relative path, turns the system's backslashed names into '/' form, and recognises event file
 * paths by prefix and suffix.
 */
#include "tests/support/files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/event_records.h"

namespace quarnell::tests {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

Files files_below(const std::filesystem::path& root) {
  Files files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      // generic_string gives '/' separators on every platform, so the keys match slashed() names.
      files[entry.path().lexically_relative(root).generic_string()] = read_file(entry.path());
    }
  }
  return files;
}

std::string slashed(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool is_event_file(const std::string& path) {
  return begins_with(path, "event/") && ends_with(path, ".evt");
}

}  // namespace quarnell::tests
