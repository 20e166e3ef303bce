#include "text_io/text_files.h"

#include <gtest/gtest.h>

#include "tests/support/fault_file_system.h"
#include "tests/support/temp_directory.h"
#include "text_io/ending.h"
#include "text_io/fixed_read.h"
#include "text_io/platform/platform.h"

namespace quarnell {
namespace {

using testing::read_whole_file;
using testing::TempDirectory;
using testing::write_whole_file;

// Hands out the real files, but as if writing to them were refused.
class ReadOnlyFileSystem final : public FileSystem {
 public:
  OpenedFile open(const std::string& path) override {
    OpenedFile opened = real_->open(path);
    opened.read_only = true;
    return opened;
  }

 private:
  std::unique_ptr<FileSystem> real_ = platform::make_file_system();
};

int status_of(const std::function<void()>& action) {
  const std::optional<RunEnded> ending = quarnell::ending_of(action);
  return ending ? ending->status() : 0;
}

class TextFilesTest : public ::testing::Test {
 protected:
  TempDirectory directory_;
  std::unique_ptr<FileSystem> file_system_ = platform::make_file_system();
  TextFiles files_{*file_system_};
};

const std::string kTenLines = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";

TEST_F(TextFilesTest, FirstWriteAfterOpenCutsTheOldContent) {
  write_whole_file("list.txt", kTenLines);
  files_.open(Channel::kScratch, "list.txt", OnOpenFailure::kEndRun);
  files_.on(Channel::kScratch).write_record("a");
  files_.on(Channel::kScratch).write_record("b");
  files_.close(Channel::kScratch);
  EXPECT_EQ(read_whole_file("list.txt"), "a\r\nb\r\n");
}

TEST_F(TextFilesTest, OpenWithoutWriteKeepsOrCreates) {
  write_whole_file("kept.txt", kTenLines);
  files_.open(Channel::kEvtInfo, "kept.txt", OnOpenFailure::kEndRun);
  files_.open(Channel::kScratch, "new.txt", OnOpenFailure::kEndRun);
  files_.close_all();
  EXPECT_EQ(read_whole_file("kept.txt"), kTenLines);
  EXPECT_TRUE(std::filesystem::exists("new.txt"));
  EXPECT_EQ(read_whole_file("new.txt"), "");
}

TEST_F(TextFilesTest, RewindReadsTheSameRecordAgainAndRewritesFromTheStart) {
  files_.open(Channel::kScratch, "temp.fls", OnOpenFailure::kEndRun);
  TextFile& file = files_.on(Channel::kScratch);
  file.write_record("20150101");
  file.write_record("second");
  file.rewind();
  EXPECT_EQ(file.read_record(), "20150101");
  file.rewind();
  EXPECT_EQ(file.read_record(), "20150101");
  EXPECT_EQ(file.read_record(), "second");
  EXPECT_EQ(file.read_record(), std::nullopt);
  file.rewind();
  file.write_record("x");
  files_.close(Channel::kScratch);
  EXPECT_EQ(read_whole_file("temp.fls"), "x\r\n");
}

TEST_F(TextFilesTest, RecordsReadWithEitherLineEnd) {
  write_whole_file("mixed.txt", "one\r\ntwo\nthree");
  files_.open(Channel::kScratch, "mixed.txt", OnOpenFailure::kEndRun);
  TextFile& file = files_.on(Channel::kScratch);
  EXPECT_EQ(file.read_record(), "one");
  EXPECT_EQ(file.read_record(), "two");
  EXPECT_EQ(file.read_record(), "three");
  EXPECT_EQ(file.read_record(), std::nullopt);
}

TEST_F(TextFilesTest, ReadingPastTheLastRecordIsFailure24NamingTheFile) {
  files_.open(Channel::kScratch, "short.fls", OnOpenFailure::kEndRun);
  std::string text(4, ' ');
  try {
    get_fixed_record(files_.on(Channel::kScratch), {text_field(4)}, {TextTarget{&text, 4}});
    FAIL();
  } catch (const RunEnded& ending) {
    EXPECT_EQ(ending.status(), failure::kEndOfInput);
    EXPECT_NE(std::string(ending.what()).find("short.fls"), std::string::npos);
  }
}

TEST_F(TextFilesTest, OpeningOnABusyChannelClosesTheFileThere) {
  files_.open(Channel::kScratch, "first.fls", OnOpenFailure::kEndRun);
  files_.on(Channel::kScratch).write_record("1");
  files_.open(Channel::kScratch, "second.fls", OnOpenFailure::kEndRun);
  files_.on(Channel::kScratch).write_record("2");
  EXPECT_EQ(files_.on(Channel::kScratch).source_name(), "second.fls");
  EXPECT_EQ(read_whole_file("first.fls"), "1\r\n");
}

TEST_F(TextFilesTest, FailedOpenGivesStatusOrEndsTheRun) {
  EXPECT_EQ(files_.open(Channel::kScratch, "nowhere\\x.evt", OnOpenFailure::kReturnStatus),
            failure::kNotFound);
  EXPECT_EQ(
      status_of([&] { files_.open(Channel::kScratch, "nowhere\\x.evt", OnOpenFailure::kEndRun); }),
      failure::kNotFound);
}

TEST_F(TextFilesTest, UnexaminedFailedOpenIsReportedAtTheFirstWrite) {
  files_.open(Channel::kEventsList, "event\\events_to_follow.txt", OnOpenFailure::kReturnStatus);
  try {
    files_.on(Channel::kEventsList).write_record("line");
    FAIL();
  } catch (const RunEnded& ending) {
    EXPECT_EQ(ending.status(), failure::kNotFound);
    EXPECT_NE(std::string(ending.what()).find("event\\events_to_follow.txt"), std::string::npos);
  }
}

TEST_F(TextFilesTest, PathsWithBackslashesReachSubdirectories) {
  std::filesystem::create_directory("event");
  files_.open(Channel::kScratch, "event\\20150101.evt", OnOpenFailure::kEndRun);
  files_.on(Channel::kScratch).write_record("#");
  files_.close_all();
  EXPECT_EQ(read_whole_file("event/20150101.evt"), "#\r\n");
}

// --- What reaches the system, and when ---------------------------------------------------------

class TextFileCallsTest : public ::testing::Test {
 protected:
  TextFile& open(const std::string& name) {
    files_.open(Channel::kScratch, name, OnOpenFailure::kEndRun);
    return files_.on(Channel::kScratch);
  }
  const testing::FaultyFileSystem::Counts& counts(const std::string& name) {
    return file_system_.counts().at(name);
  }

  TempDirectory directory_;
  testing::FaultyFileSystem file_system_;
  TextFiles files_{file_system_};
};

TEST_F(TextFileCallsTest, RecordsReachTheSystemTogetherWhenFlushedOrClosed) {
  write_whole_file("list.txt", kTenLines);  // an earlier list, longer
  TextFile& file = open("list.txt");
  file.write_record("1");
  file.write_record("2");
  EXPECT_EQ(counts("list.txt").writes, 0);
  EXPECT_EQ(read_whole_file("list.txt"), kTenLines);
  file.flush();
  EXPECT_EQ(counts("list.txt").writes, 1);
  EXPECT_EQ(read_whole_file("list.txt"), "1\r\n2\r\n");
  file.flush();  // nothing new: no call
  file.write_record("3");
  files_.close(Channel::kScratch);
  EXPECT_EQ(counts("list.txt").writes, 2);
  EXPECT_EQ(counts("list.txt").cuts, 1);  // after the first write only; the rest append
  EXPECT_EQ(read_whole_file("list.txt"), "1\r\n2\r\n3\r\n");
}

TEST_F(TextFileCallsTest, RecordsNotYetFlushedAreReadBackFromMemory) {
  TextFile& file = open("temp.fls");
  file.write_record("20150101");
  file.rewind();
  EXPECT_EQ(file.read_record(), "20150101");
  EXPECT_EQ(file.read_record(), std::nullopt);
  files_.close(Channel::kScratch);
  EXPECT_EQ(counts("temp.fls").reads, 0);
  EXPECT_EQ(read_whole_file("temp.fls"), "20150101\r\n");
}

// Records already flushed are read from the file, those still pending from memory, in order;
// a write after a rewind replaces both.
TEST_F(TextFileCallsTest, FlushedAndPendingRecordsReadAsOneFileAndARewriteReplacesBoth) {
  write_whole_file("temp.fls", kTenLines);
  TextFile& file = open("temp.fls");
  file.write_record("a");
  file.flush();
  file.write_record("b");
  file.rewind();
  EXPECT_EQ(file.read_record(), "a");
  EXPECT_EQ(file.read_record(), "b");
  EXPECT_EQ(file.read_record(), std::nullopt);
  file.rewind();
  file.write_record("x");
  files_.close(Channel::kScratch);
  EXPECT_EQ(read_whole_file("temp.fls"), "x\r\n");
}

// --- Files that keep their handle ----------------------------------------------------------

class KeptHandleTest : public TextFileCallsTest {
 protected:
  KeptHandleTest() : kept_files_(file_system_, {"temp1.fls"}) {}

  TextFile& open_kept() {
    kept_files_.open(Channel::kScratch, "temp1.fls", OnOpenFailure::kEndRun);
    return kept_files_.on(Channel::kScratch);
  }

  TextFiles kept_files_;
};

// Each later opening is one on the kept handle: at the start of the file, whose first record
// written is still its last; an opening without a write leaves it whole. The cut is made
// only where the file may hold more than was just written.
TEST_F(KeptHandleTest, LaterOpeningsUseTheHandleAndBeginTheFileAfresh) {
  write_whole_file("temp1.fls", kTenLines);  // an earlier run's, longer
  const char* const records[] = {"2015 01 01 00", "2015 02 01 00", "", "short"};
  for (const std::string record : records) {
    TextFile& file = open_kept();
    if (!record.empty()) file.write_record(record);
    file.rewind();
    EXPECT_EQ(file.read_record(), record.empty() ? "2015 02 01 00" : record);
    kept_files_.close(Channel::kScratch);
    if (!record.empty()) {
      EXPECT_EQ(read_whole_file("temp1.fls"), record + "\r\n");
    }
  }
  const testing::FaultyFileSystem::Counts& calls = counts("temp1.fls");
  EXPECT_EQ(calls.opens, 1);
  EXPECT_EQ(calls.closes, 0);
  EXPECT_EQ(calls.writes, 3);
  EXPECT_EQ(calls.cuts, 2);   // the earlier run's content, then the record shorter than before
  EXPECT_EQ(calls.reads, 1);  // the record of the opening without a write, from the file
  kept_files_.close_all();
  EXPECT_EQ(calls.closes, 1);
}

// Given back, as before a command at a pause, the file is closed: the command may delete it,
// and the next opening asks the system again.
TEST_F(KeptHandleTest, GivenBackTheFileIsClosedAndTheNextOpeningAsksTheSystem) {
  open_kept().write_record("first");
  kept_files_.close(Channel::kScratch);
  kept_files_.give_back_kept();
  EXPECT_EQ(counts("temp1.fls").closes, 1);
  std::filesystem::remove("temp1.fls");
  open_kept().write_record("second");
  kept_files_.close(Channel::kScratch);
  EXPECT_EQ(counts("temp1.fls").opens, 2);
  EXPECT_EQ(read_whole_file("temp1.fls"), "second\r\n");
}

// The close of a kept handle is where a failure to close shows: failure 38 for a file
// written through it, nothing for one only read.
TEST(KeptHandleFaults, AFailedCloseIsFailure38WhenTheHandleIsGivenBackIfItWasWritten) {
  TempDirectory directory;
  write_whole_file("temp3.fls", kTenLines);
  testing::FileFault closing_fails;
  closing_fails.failing_close = 1;
  testing::FaultyFileSystem file_system(
      {{"temp1.fls", closing_fails}, {"temp3.fls", closing_fails}});
  TextFiles files(file_system, {"temp1.fls", "temp3.fls"});
  files.open(Channel::kScratch, "temp3.fls", OnOpenFailure::kEndRun);
  EXPECT_EQ(files.on(Channel::kScratch).read_record(), "1");
  files.open(Channel::kScratch, "temp1.fls", OnOpenFailure::kEndRun);
  files.on(Channel::kScratch).write_record("record");
  files.close(Channel::kScratch);
  const std::optional<RunEnded> ending = ending_of([&] { files.give_back_kept(); });
  ASSERT_TRUE(ending);
  EXPECT_STREQ(ending->what(), "failure 38: a record cannot be written: temp1.fls");
  EXPECT_EQ(file_system.counts().at("temp3.fls").closes, 1);  // given back all the same
  EXPECT_EQ(read_whole_file("temp1.fls"), "record\r\n");
}

TEST(TextFileFaults, ARefusedReadIsFailure39NamingTheFile) {
  TempDirectory directory;
  write_whole_file("temp.fls", kTenLines);
  testing::FileFault refused;
  refused.failing_read = 1;
  testing::FaultyFileSystem file_system({{"temp.fls", refused}});
  TextFiles files(file_system);
  files.open(Channel::kScratch, "temp.fls", OnOpenFailure::kEndRun);
  const std::optional<RunEnded> ending =
      ending_of([&] { files.on(Channel::kScratch).read_record(); });
  ASSERT_TRUE(ending);
  EXPECT_STREQ(ending->what(), "failure 39: a record cannot be read: temp.fls");
}

TEST(TextFilesReadOnly, WriteIsFailure47AndOldContentStays) {
  TempDirectory directory;
  write_whole_file("locked.evt", kTenLines);
  ReadOnlyFileSystem read_only;
  TextFiles files(read_only);
  EXPECT_EQ(files.open(Channel::kScratch, "locked.evt", OnOpenFailure::kReturnStatus), 0);
  EXPECT_EQ(status_of([&] { files.on(Channel::kScratch).write_record("#"); }), failure::kReadOnly);
  files.close_all();
  EXPECT_EQ(read_whole_file("locked.evt"), kTenLines);
}

}  // namespace
}  // namespace quarnell
