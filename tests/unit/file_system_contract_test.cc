// One contract for every file system behind the interface: the one in memory that the unit
// tests run on, and the platform's own, so that the two cannot drift apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/files.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/temp_directory.h"
#include "text_io/ending.h"
#include "text_io/file_system.h"

namespace quarnell::tests {
namespace {

// A file system under test, with the means to lay out its files and look at them. Names are
// the system's, relative and with backslashes; every file system has the folder `event`.
class FileSystemUnderTest {
 public:
  virtual ~FileSystemUnderTest() = default;
  virtual FileSystem& files() = 0;
  virtual void put(const std::string& name, const std::string& bytes) = 0;
  virtual bool exists(const std::string& name) = 0;
  virtual std::string content(const std::string& name) = 0;
  // Makes the file write-protected; false where that does not hold here (root passes over it).
  virtual bool protect(const std::string& name) = 0;
};

class InMemory final : public FileSystemUnderTest {
 public:
  FileSystem& files() override { return memory_; }
  void put(const std::string& name, const std::string& bytes) override {
    memory_.write(name, bytes);
  }
  bool exists(const std::string& name) override { return memory_.exists(name); }
  std::string content(const std::string& name) override { return memory_.read(name); }
  bool protect(const std::string& name) override {
    memory_.protect(name);
    return true;
  }

 private:
  MemoryFileSystem memory_;
};

class OnDisk final : public FileSystemUnderTest {
 public:
  OnDisk() { std::filesystem::create_directory(directory_.path() / "event"); }
  ~OnDisk() override {
    // Write-protected files could not be removed on Windows.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory_.path())) {
      std::error_code ignored;
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  FileSystem& files() override { return rooted_; }
  void put(const std::string& name, const std::string& bytes) override {
    write_file(path_of(name), bytes);
  }
  bool exists(const std::string& name) override { return std::filesystem::exists(path_of(name)); }
  std::string content(const std::string& name) override { return read_file(path_of(name)); }
  bool protect(const std::string& name) override {
    std::filesystem::permissions(path_of(name),
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    return !std::ofstream(path_of(name), std::ios::app);
  }

 private:
  std::filesystem::path path_of(const std::string& name) const {
    return directory_.path() / slashed(name);
  }

  TempDirectory directory_;
  RootedFileSystem rooted_{directory_.path()};
};

struct Kind {
  const char* name;
  std::function<std::unique_ptr<FileSystemUnderTest>()> make;
};

class FileSystemContract : public testing::TestWithParam<Kind> {
 protected:
  std::string read_all(File& file) {
    std::string bytes;
    char piece[3];  // smaller than most files here: reads go on from where the last stopped
    for (std::size_t got = 1; got != 0;) {
      EXPECT_TRUE(file.read_at(bytes.size(), piece, sizeof piece, &got));
      bytes.append(piece, got);
    }
    return bytes;
  }

  std::uint64_t size_of(File& file) {
    std::uint64_t bytes = 99;
    EXPECT_TRUE(file.size(&bytes));
    return bytes;
  }

  std::unique_ptr<FileSystemUnderTest> under_test_ = GetParam().make();
  FileSystemUnderTest& fs_ = *under_test_;
};

// And says so: a fresh file needs no cut after its first write.
TEST_P(FileSystemContract, AMissingFileIsCreatedEmpty) {
  OpenedFile opened = fs_.files().open("temp1.fls");
  ASSERT_TRUE(opened.file);
  EXPECT_TRUE(opened.created);
  EXPECT_FALSE(opened.read_only);
  EXPECT_EQ(opened.failure, 0);
  EXPECT_TRUE(fs_.exists("temp1.fls"));
  EXPECT_EQ(read_all(*opened.file), "");
  EXPECT_TRUE(opened.file->close());
  EXPECT_EQ(fs_.content("temp1.fls"), "");
}

TEST_P(FileSystemContract, AnExistingFileOpensUnchangedAndIsNotTakenForCreated) {
  fs_.put("evt_info.txt", "notes\r\n");
  OpenedFile opened = fs_.files().open("evt_info.txt");
  ASSERT_TRUE(opened.file);
  EXPECT_FALSE(opened.created);
  EXPECT_FALSE(opened.read_only);
  EXPECT_EQ(read_all(*opened.file), "notes\r\n");
  EXPECT_EQ(size_of(*opened.file), 7u);
  EXPECT_TRUE(opened.file->close());
  EXPECT_EQ(fs_.content("evt_info.txt"), "notes\r\n");
}

TEST_P(FileSystemContract, WritesAtAnOffsetReadBackAndCut) {
  OpenedFile opened = fs_.files().open("event\\20150101.evt");
  ASSERT_TRUE(opened.file);
  File& file = *opened.file;
  EXPECT_EQ(file.write_at(0, "abcdef"), 6u);
  EXPECT_EQ(file.write_at(2, "XY"), 2u);
  EXPECT_EQ(read_all(file), "abXYef");
  EXPECT_EQ(size_of(file), 6u);
  EXPECT_TRUE(file.truncate(3));
  EXPECT_EQ(read_all(file), "abX");
  EXPECT_EQ(size_of(file), 3u);
  EXPECT_EQ(file.write_at(5, "Z"), 1u);  // beyond the end: a gap of zero bytes
  EXPECT_EQ(read_all(file), std::string("abX\0\0Z", 6));
  EXPECT_EQ(size_of(file), 6u);
  std::size_t got = 9;
  char byte = 0;
  EXPECT_TRUE(file.read_at(6, &byte, 1, &got));
  EXPECT_EQ(got, 0u);
  EXPECT_TRUE(file.close());
  EXPECT_EQ(fs_.content("event\\20150101.evt"), std::string("abX\0\0Z", 6));
}

TEST_P(FileSystemContract, AWriteProtectedFileOpensForReadingOnly) {
  fs_.put("locked.evt", "old\r\n");
  if (!fs_.protect("locked.evt")) GTEST_SKIP() << "the file stays writable to this user (root)";
  OpenedFile opened = fs_.files().open("locked.evt");
  ASSERT_TRUE(opened.file);
  EXPECT_TRUE(opened.read_only);
  EXPECT_EQ(read_all(*opened.file), "old\r\n");
  EXPECT_EQ(opened.file->write_at(0, "new"), 0u);
  EXPECT_FALSE(opened.file->truncate(0));
  opened.file->close();
  EXPECT_EQ(fs_.content("locked.evt"), "old\r\n");
}

TEST_P(FileSystemContract, OpeningsThatFailSayWhy) {
  const struct {
    const char* name;
    int failure;
  } cases[] = {
      {"nowhere\\20150101.evt", failure::kNotFound},  // a missing folder
      {"event", failure::kAccessRefused},             // a folder is not a file
  };
  for (const auto& c : cases) {
    const OpenedFile opened = fs_.files().open(c.name);
    EXPECT_FALSE(opened.file) << c.name;
    EXPECT_EQ(opened.failure, c.failure) << c.name;
    EXPECT_FALSE(opened.out_of_handles) << c.name;
  }
  EXPECT_FALSE(fs_.exists("nowhere\\20150101.evt"));
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, FileSystemContract,
    testing::Values(Kind{"InMemory", [] { return std::make_unique<InMemory>(); }},
                    Kind{"OnDisk", [] { return std::make_unique<OnDisk>(); }}),
    [](const testing::TestParamInfo<Kind>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quarnell::tests
