#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace quarnell::tests::e2e {

// Whether another program can hold the tool's files: the Windows build's files, through the
// holder program that QUARNELL_FILE_HOLDER names (a command line, such as the emulator and
// tests/windows/file_holder.cc's program). POSIX has no such holds.
bool files_can_be_held();
// Why a test of the Windows build fails when they cannot.
inline constexpr const char* kNoFileHolder =
    "QUARNELL_FILE_HOLDER names no program to hold the Windows build's files";

// Files of a working directory held by the holder program, as a virus scanner or an indexer
// holds them: each made when missing and opened for reading, sharing with other programs
// nothing ("none") or reading alone ("read").
class HeldFiles {
 public:
  // Returns once every file is held: until `release`, with `interval` "forever", or else
  // each let go of in turn, the k-th k times `interval` milliseconds after they were taken.
  HeldFiles(const std::string& directory, const std::string& share, const std::string& interval,
            const std::vector<std::string>& paths);
  ~HeldFiles();
  HeldFiles(const HeldFiles&) = delete;
  HeldFiles& operator=(const HeldFiles&) = delete;

  std::chrono::steady_clock::time_point taken() const { return taken_; }
  // Lets go of the files still held and returns what the holder said after taking them: a
  // line "released PATH" for each it let go of in turn.
  std::string release();

 private:
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string said_;
  std::chrono::steady_clock::time_point taken_{};
};

}  // namespace quarnell::tests::e2e
