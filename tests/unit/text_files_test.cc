#include "text_io/text_files.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_records.h"
#include "text_io/ending.h"
#include "text_io/fixed_read.h"

namespace quarnell::tests {
namespace {

int status_of(const std::function<void()>& action) {
  const std::optional<RunEnded> ending = quarnell::ending_of(action);
  return ending ? ending->status() : 0;
}

const std::string kTenLines = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";

// Text files on files in memory, with the calls that reach each file counted.
class TextFilesTest : public testing::Test {
 protected:
  TextFile& open(const std::string& name) {
    files_.open(Channel::kScratch, name, OnOpenFailure::kEndRun);
    return files_.on(Channel::kScratch);
  }
  const FaultyFileSystem::Counts& counts(const std::string& name) {
    return file_system_.counts().at(name);
  }

  MemoryFileSystem memory_;
  FaultyFileSystem file_system_{memory_};
  TextFiles files_{file_system_};
};

TEST_F(TextFilesTest, FirstWriteAfterOpenCutsTheOldContent) {
  memory_.write("list.txt", kTenLines);
  TextFile& file = open("list.txt");
  write_record(file, "a");
  write_record(file, "b");
  files_.close(Channel::kScratch);
  EXPECT_EQ(memory_.read("list.txt"), "a\r\nb\r\n");
}

TEST_F(TextFilesTest, OpenWithoutWriteKeepsOrCreates) {
  memory_.write("kept.txt", kTenLines);
  files_.open(Channel::kEvtInfo, "kept.txt", OnOpenFailure::kEndRun);
  files_.open(Channel::kScratch, "new.txt", OnOpenFailure::kEndRun);
  files_.close_all();
  EXPECT_EQ(memory_.read("kept.txt"), kTenLines);
  EXPECT_TRUE(memory_.exists("new.txt"));
  EXPECT_EQ(memory_.read("new.txt"), "");
}

TEST_F(TextFilesTest, RewindReadsTheSameRecordAgainAndRewritesFromTheStart) {
  TextFile& file = open("temp.fls");
  write_record(file, "20150101");
  write_record(file, "second");
  file.rewind();
  EXPECT_EQ(file.read_record(), "20150101");
  file.rewind();
  EXPECT_EQ(file.read_record(), "20150101");
  EXPECT_EQ(file.read_record(), "second");
  EXPECT_EQ(file.read_record(), std::nullopt);
  file.rewind();
  write_record(file, "x");
  files_.close(Channel::kScratch);
  EXPECT_EQ(memory_.read("temp.fls"), "x\r\n");
}

TEST_F(TextFilesTest, RecordsReadWithEitherLineEnd) {
  memory_.write("mixed.txt", "one\r\ntwo\nthree");
  TextFile& file = open("mixed.txt");
  EXPECT_EQ(file.read_record(), "one");
  EXPECT_EQ(file.read_record(), "two");
  EXPECT_EQ(file.read_record(), "three");
  EXPECT_EQ(file.read_record(), std::nullopt);
}

TEST_F(TextFilesTest, ReadingPastTheLastRecordIsFailure24NamingTheFile) {
  TextFile& file = open("short.fls");
  std::string text(4, ' ');
  const std::optional<RunEnded> ending = ending_of([&] {
    get_fixed_record(file, {text_field(4)}, {TextTarget{&text, 4}});
  });
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->status(), failure::kEndOfInput);
  EXPECT_NE(std::string(ending->what()).find("short.fls"), std::string::npos);
}

TEST_F(TextFilesTest, OpeningOnABusyChannelClosesTheFileThere) {
  write_record(open("first.fls"), "1");
  write_record(open("second.fls"), "2");
  EXPECT_EQ(files_.on(Channel::kScratch).source_name(), "second.fls");
  EXPECT_EQ(memory_.read("first.fls"), "1\r\n");
  EXPECT_EQ(counts("first.fls").closes, 1);
}

TEST_F(TextFilesTest, FailedOpenGivesStatusOrEndsTheRun) {
  EXPECT_EQ(files_.open(Channel::kScratch, "nowhere\\x.evt", OnOpenFailure::kReturnStatus),
            failure::kNotFound);
  EXPECT_EQ(
      status_of([&] { files_.open(Channel::kScratch, "nowhere\\x.evt", OnOpenFailure::kEndRun); }),
      failure::kNotFound);
}

TEST_F(TextFilesTest, UnexaminedFailedOpenIsReportedAtTheFirstWrite) {
  files_.open(Channel::kEventsList, "nowhere\\events_to_follow.txt", OnOpenFailure::kReturnStatus);
  const std::optional<RunEnded> ending =
      ending_of([&] { write_record(files_.on(Channel::kEventsList), "line"); });
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->status(), failure::kNotFound);
  EXPECT_NE(std::string(ending->what()).find("nowhere\\events_to_follow.txt"), std::string::npos);
}

TEST_F(TextFilesTest, AWriteToAFileOpenedForReadingOnlyIsFailure47AndTheOldContentStays) {
  memory_.write("locked.evt", kTenLines);
  memory_.protect("locked.evt");
  EXPECT_EQ(files_.open(Channel::kScratch, "locked.evt", OnOpenFailure::kReturnStatus), 0);
  EXPECT_EQ(status_of([&] { write_record(files_.on(Channel::kScratch), "#"); }),
            failure::kReadOnly);
  files_.close_all();
  EXPECT_EQ(memory_.read("locked.evt"), kTenLines);
}

// --- What reaches the system, and when -------------------------------------------------------

TEST_F(TextFilesTest, RecordsReachTheSystemTogetherWhenFlushedOrClosed) {
  memory_.write("list.txt", kTenLines);  // an earlier list, longer
  TextFile& file = open("list.txt");
  write_record(file, "1");
  write_record(file, "2");
  EXPECT_EQ(counts("list.txt").writes, 0);
  EXPECT_EQ(memory_.read("list.txt"), kTenLines);
  file.flush();
  EXPECT_EQ(counts("list.txt").writes, 1);
  EXPECT_EQ(memory_.read("list.txt"), "1\r\n2\r\n");
  file.flush();  // nothing new: no call
  write_record(file, "3");
  files_.close(Channel::kScratch);
  EXPECT_EQ(counts("list.txt").writes, 2);
  EXPECT_EQ(counts("list.txt").cuts, 1);  // after the first write only; the rest append
  EXPECT_EQ(memory_.read("list.txt"), "1\r\n2\r\n3\r\n");
}

// A file that its opening created holds nothing that a cut could remove.
TEST_F(TextFilesTest, AFileTheOpeningCreatedIsNeverCut) {
  TextFile& file = open("fresh.fls");
  write_record(file, "1");
  file.rewind();
  write_record(file, "2");
  files_.close(Channel::kScratch);
  EXPECT_EQ(memory_.read("fresh.fls"), "2\r\n");
  EXPECT_EQ(counts("fresh.fls").cuts, 0);
}

TEST_F(TextFilesTest, RecordsNotYetFlushedAreReadBackFromMemory) {
  TextFile& file = open("temp.fls");
  write_record(file, "20150101");
  file.rewind();
  EXPECT_EQ(file.read_record(), "20150101");
  EXPECT_EQ(file.read_record(), std::nullopt);
  files_.close(Channel::kScratch);
  EXPECT_EQ(counts("temp.fls").reads, 0);
  EXPECT_EQ(memory_.read("temp.fls"), "20150101\r\n");
}

// Records already flushed are read from the file, those still pending from memory, in order;
// a write after a rewind replaces both.
TEST_F(TextFilesTest, FlushedAndPendingRecordsReadAsOneFileAndARewriteReplacesBoth) {
  memory_.write("temp.fls", kTenLines);
  TextFile& file = open("temp.fls");
  write_record(file, "a");
  file.flush();
  write_record(file, "b");
  file.rewind();
  EXPECT_EQ(file.read_record(), "a");
  EXPECT_EQ(file.read_record(), "b");
  EXPECT_EQ(file.read_record(), std::nullopt);
  file.rewind();
  write_record(file, "x");
  files_.close(Channel::kScratch);
  EXPECT_EQ(memory_.read("temp.fls"), "x\r\n");
}

TEST(TextFileFaults, ARefusedReadIsFailure39NamingTheFile) {
  MemoryFileSystem memory;
  memory.write("temp.fls", kTenLines);
  FaultyFileSystem file_system(memory, {{"temp.fls", failing_read(1)}});
  TextFiles files(file_system);
  files.open(Channel::kScratch, "temp.fls", OnOpenFailure::kEndRun);
  const std::optional<RunEnded> ending =
      ending_of([&] { files.on(Channel::kScratch).read_record(); });
  ASSERT_TRUE(ending);
  EXPECT_STREQ(ending->what(), "failure 39: a record cannot be read: temp.fls");
}

// --- Files that keep their handle ------------------------------------------------------------

class KeptHandleTest : public TextFilesTest {
 protected:
  TextFile& open_kept() {
    kept_files_.open(Channel::kScratch, "temp1.fls", OnOpenFailure::kEndRun);
    return kept_files_.on(Channel::kScratch);
  }

  TextFiles kept_files_{file_system_, {"temp1.fls"}};
};

// Each later opening is one on the kept handle: at the start of the file, whose first record
// written is still its last; an opening without a write leaves it whole. The cut is made
// only where the file may hold more than was just written.
TEST_F(KeptHandleTest, LaterOpeningsUseTheHandleAndBeginTheFileAfresh) {
  memory_.write("temp1.fls", kTenLines);  // an earlier run's, longer
  const char* const records[] = {"2015 01 01 00", "2015 02 01 00", "", "short"};
  for (const std::string record : records) {
    TextFile& file = open_kept();
    if (!record.empty()) write_record(file, record);
    file.rewind();
    EXPECT_EQ(file.read_record(), record.empty() ? "2015 02 01 00" : record);
    kept_files_.close(Channel::kScratch);
    if (!record.empty()) {
      EXPECT_EQ(memory_.read("temp1.fls"), record + "\r\n");
    }
  }
  const FaultyFileSystem::Counts& calls = counts("temp1.fls");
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
  write_record(open_kept(), "first");
  kept_files_.close(Channel::kScratch);
  kept_files_.give_back_kept();
  EXPECT_EQ(counts("temp1.fls").closes, 1);
  EXPECT_EQ(memory_.open_handles(), 0);
  memory_.remove("temp1.fls");
  write_record(open_kept(), "second");
  kept_files_.close(Channel::kScratch);
  EXPECT_EQ(counts("temp1.fls").opens, 2);
  EXPECT_EQ(memory_.read("temp1.fls"), "second\r\n");
}

// The close of a kept handle is where a failure to close shows: failure 38 for a file
// written through it, nothing for one only read.
TEST(KeptHandleFaults, AFailedCloseIsFailure38WhenTheHandleIsGivenBackIfItWasWritten) {
  MemoryFileSystem memory;
  memory.write("temp3.fls", kTenLines);
  FaultyFileSystem file_system(memory,
                               {{"temp1.fls", failing_close(1)}, {"temp3.fls", failing_close(1)}});
  TextFiles files(file_system, {"temp1.fls", "temp3.fls"});
  files.open(Channel::kScratch, "temp3.fls", OnOpenFailure::kEndRun);
  EXPECT_EQ(files.on(Channel::kScratch).read_record(), "1");
  files.open(Channel::kScratch, "temp1.fls", OnOpenFailure::kEndRun);
  write_record(files.on(Channel::kScratch), "record");
  files.close(Channel::kScratch);
  const std::optional<RunEnded> ending = ending_of([&] { files.give_back_kept(); });
  ASSERT_TRUE(ending);
  EXPECT_STREQ(ending->what(), "failure 38: a record cannot be written: temp1.fls");
  EXPECT_EQ(file_system.counts().at("temp3.fls").closes, 1);  // given back all the same
  EXPECT_EQ(memory.open_handles(), 0);
  EXPECT_EQ(memory.read("temp1.fls"), "record\r\n");
}

// --- Files open while a command runs at a pause ----------------------------------------------

// What a command may do to a file that the run has open: each leaves it for the run to open
// again by its name.
struct CommandAtAPause {
  const char* name;
  void (*change)(MemoryFileSystem& memory, const std::string& path);
};

const CommandAtAPause kCommands[] = {
    {"Appends", [](MemoryFileSystem& memory,
                   const std::string& path) { memory.write(path, memory.read(path) + kTenLines); }},
    {"Replaces", [](MemoryFileSystem& memory,
                    const std::string& path) { memory.write(path, kTenLines + kTenLines); }},
    {"Removes", [](MemoryFileSystem& memory, const std::string& path) { memory.remove(path); }},
};

void PrintTo(const CommandAtAPause& command, std::ostream* out) { *out << command.name; }

class OpenAcrossACommand : public TextFilesTest,
                           public testing::WithParamInterface<CommandAtAPause> {};

// Given back before the command and opened again after it, the file is the one that then
// bears the name, made anew when the command removed it, and the records the run writes next
// are all it holds: the length known of the file its first opening made counts no more.
TEST_P(OpenAcrossACommand, TheRunGoesOnWithTheFileThatBearsTheName) {
  files_.open(Channel::kEventsList, "list.txt", OnOpenFailure::kReturnStatus);
  files_.give_back_all();
  EXPECT_EQ(memory_.open_handles(), 0);
  GetParam().change(memory_, "list.txt");
  files_.open_again();
  write_record(files_.on(Channel::kEventsList), "a");
  files_.close_all();
  EXPECT_EQ(memory_.read("list.txt"), "a\r\n");
  EXPECT_EQ(counts("list.txt").opens, 2);
}

INSTANTIATE_TEST_SUITE_P(Commands, OpenAcrossACommand, testing::ValuesIn(kCommands), CaseName());

// A file system on which a command has taken a name away: its openings are refused access.
class NameTakenAway final : public FileSystem {
 public:
  explicit NameTakenAway(FileSystem& inner) : inner_(inner) {}
  OpenedFile open(const std::string& path) override {
    if (path != taken_away) return inner_.open(path);
    OpenedFile refused;
    refused.failure = failure::kAccessRefused;
    return refused;
  }
  std::string taken_away;

 private:
  FileSystem& inner_;
};

// An opening that cannot be made again is handled as the file's first opening was: one whose
// failure ends the run ends it as the command has run; one whose status went unexamined is
// reported at the file's first write.
TEST(OpenAgainFailure, EndsTheRunOrWaitsForTheFirstWriteAsTheFirstOpeningDid) {
  MemoryFileSystem memory;
  NameTakenAway file_system(memory);
  TextFiles files(file_system);
  files.open(Channel::kEvtInfo, "evt_info.txt", OnOpenFailure::kEndRun);
  files.open(Channel::kEventsList, "list.txt", OnOpenFailure::kReturnStatus);
  files.give_back_all();

  file_system.taken_away = "list.txt";
  files.open_again();
  const std::optional<RunEnded> first_write =
      ending_of([&] { write_record(files.on(Channel::kEventsList), "a"); });
  ASSERT_TRUE(first_write);
  EXPECT_STREQ(first_write->what(),
               "failure 9: access to the file is refused, even for reading: list.txt");

  files.give_back_all();
  file_system.taken_away = "evt_info.txt";
  const std::optional<RunEnded> opened_again = ending_of([&] { files.open_again(); });
  ASSERT_TRUE(opened_again);
  EXPECT_STREQ(opened_again->what(),
               "failure 9: access to the file is refused, even for reading: evt_info.txt");
}

}  // namespace
}  // namespace quarnell::tests
