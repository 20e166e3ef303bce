/*
 * Keeps files as shared entries in a map, so an open MemoryFile and the MemoryFileSystem see the
 * same bytes and flags. open checks the name against the given folders, creates an empty entry for
 * a new name, and hands out a handle that is writable unless the entry was protected. Every handle
 * shares one counter of open handles with the file system; it goes up on construction and down
 * once, at close or otherwise at destruction.
 */
#include "tests/support/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text_io/ending.h"

namespace quarnell::tests {
namespace {

template <typename Entry>
class MemoryFile final : public File {
 public:
  MemoryFile(std::shared_ptr<Entry> entry, bool writable, std::shared_ptr<int> open_handles)
      : entry_(std::move(entry)), writable_(writable), open_handles_(std::move(open_handles)) {
    ++*open_handles_;
  }
  ~MemoryFile() override {
    if (entry_) --*open_handles_;
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Bytes beyond the end leave a gap of zero bytes, as a real file does.
  std::size_t write_at(std::uint64_t offset, std::string_view bytes) override {
    if (!writable_) return 0;
    std::string& content = entry_->bytes;
    const std::size_t at = static_cast<std::size_t>(offset);
    // Writing past the end pads with zeros: writing "ab" at offset 5 into 2 bytes leaves 7 bytes,
    // with zeros at 2 to 4.
    if (content.size() < at + bytes.size()) content.resize(at + bytes.size(), '\0');
    content.replace(at, bytes.size(), bytes);
    return bytes.size();
  }

  bool truncate(std::uint64_t size) override {
    if (!writable_) return false;
    entry_->bytes.resize(static_cast<std::size_t>(size), '\0');
    return true;
  }

  bool read_at(std::uint64_t offset, char* buffer, std::size_t size, std::size_t* got) override {
    const std::string& content = entry_->bytes;
    // An offset past the end is clamped to it, so the read succeeds with *got set to 0.
    const std::size_t at = std::min(static_cast<std::size_t>(offset), content.size());
    *got = std::min(size, content.size() - at);
    std::memcpy(buffer, content.data() + at, *got);
    return true;
  }

  bool size(std::uint64_t* bytes) override {
    *bytes = entry_->bytes.size();
    return true;
  }

  bool close() override {
    // Resetting entry_ marks the handle closed, so the destructor does not count it down a second
    // time.
    entry_.reset();
    --*open_handles_;
    return true;
  }

 private:
  std::shared_ptr<Entry> entry_;
  bool writable_;
  std::shared_ptr<int> open_handles_;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem(std::set<std::string> folders) : folders_(std::move(folders)) {}

OpenedFile MemoryFileSystem::open(const std::string& path) {
  OpenedFile opened;
  // The folder is the name before its last backslash; "event\\a.evt" lies in "event", and a name
  // with no backslash lies at the top and is accepted there.
  const std::size_t last_backslash = path.rfind('\\');
  const std::string folder =
      last_backslash == std::string::npos ? "" : path.substr(0, last_backslash);
  if (path.empty() || folders_.count(path) != 0) {
    opened.failure = failure::kAccessRefused;
    return opened;
  }
  if (!folder.empty() && folders_.count(folder) == 0) {
    opened.failure = failure::kNotFound;
    return opened;
  }
  std::shared_ptr<Entry>& entry = files_[path];
  // files_[path] inserts a null pointer for an unknown name, which is how a new file is told apart
  // from an existing one.
  opened.created = entry == nullptr;
  if (!entry) entry = std::make_shared<Entry>();
  opened.read_only = entry->write_protected;
  opened.file = std::make_unique<MemoryFile<Entry>>(entry, !opened.read_only, open_handles_);
  return opened;
}

std::string MemoryFileSystem::read(const std::string& path) const {
  const auto found = files_.find(path);
  return found == files_.end() ? "" : found->second->bytes;
}

void MemoryFileSystem::write(const std::string& path, const std::string& bytes) {
  std::shared_ptr<Entry>& entry = files_[path];
  if (!entry) entry = std::make_shared<Entry>();
  entry->bytes = bytes;
}

void MemoryFileSystem::protect(const std::string& path) {
  std::shared_ptr<Entry>& entry = files_[path];
  if (!entry) entry = std::make_shared<Entry>();
  entry->write_protected = true;
}

std::map<std::string, std::string> MemoryFileSystem::files() const {
  std::map<std::string, std::string> contents;
  for (const auto& [path, entry] : files_) contents[path] = entry->bytes;
  return contents;
}

}  // namespace quarnell::tests
