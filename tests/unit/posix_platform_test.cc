// The POSIX platform layer against the real system, where a test above it could not tell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <thread>

#include "tests/support/temp_directory.h"
#include "text_io/ending.h"
#include "text_io/text_files.h"

namespace quarnell::tests {
namespace {

// A read that the system refuses with an error of its own (not an interruption) is reported
// at once, not tried again for ever. A FIFO opens for reading and writing, but no read at an
// offset is possible on it.
TEST(PosixFiles, AReadTheSystemRefusesIsFailure39AtOnce) {
  TempDirectory directory;
  ASSERT_EQ(::mkfifo((directory.path() / "temp1.fls").c_str(), 0666), 0);
  RootedFileSystem file_system(directory.path());
  TextFiles files(file_system);
  ASSERT_EQ(files.open(Channel::kScratch, "temp1.fls", OnOpenFailure::kReturnStatus), 0);

  std::promise<std::optional<RunEnded>> ending;
  std::future<std::optional<RunEnded>> ended = ending.get_future();
  // Detached: a read that never gives up would keep it, and the test would still end.
  std::thread([&files, ending = std::move(ending)]() mutable {
    ending.set_value(ending_of([&files] { files.on(Channel::kScratch).read_record(); }));
  }).detach();
  ASSERT_EQ(ended.wait_for(std::chrono::seconds(5)), std::future_status::ready)
      << "the read is tried again and again";
  const std::optional<RunEnded> report = ended.get();
  ASSERT_TRUE(report);
  EXPECT_STREQ(report->what(), "failure 39: a record cannot be read: temp1.fls");
}

}  // namespace
}  // namespace quarnell::tests
