#include "text_io/text_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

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
  kept_files_.give_back_during([&] {
    EXPECT_EQ(counts("temp1.fls").closes, 1);
    EXPECT_EQ(memory_.open_handles(), 0);
    memory_.remove("temp1.fls");
  });
  EXPECT_EQ(counts("temp1.fls").opens, 1);  // opened again when the run needs it, not before
  write_record(open_kept(), "second");
  kept_files_.close(Channel::kScratch);
  EXPECT_EQ(counts("temp1.fls").opens, 2);
  EXPECT_EQ(memory_.read("temp1.fls"), "second\r\n");
}

// A file that keeps its handle is open on one channel at a time: the handle is one.
TEST_F(KeptHandleTest, OpenOnOneChannelItIsAProgrammingErrorToOpenItOnAnother) {
  write_record(open_kept(), "record");
  EXPECT_THROW(kept_files_.open(Channel::kEventsList, "temp1.fls", OnOpenFailure::kEndRun),
               std::logic_error);
  kept_files_.close_all();
  EXPECT_EQ(memory_.read("temp1.fls"), "record\r\n");
  EXPECT_EQ(memory_.open_handles(), 0);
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
  bool command_ran = false;
  const std::optional<RunEnded> ending =
      ending_of([&] { files.give_back_during([&] { command_ran = true; }); });
  ASSERT_TRUE(ending);
  EXPECT_STREQ(ending->what(), "failure 38: a record cannot be written: temp1.fls");
  EXPECT_FALSE(command_ran);                                  // the run ends before it
  EXPECT_EQ(file_system.counts().at("temp3.fls").closes, 1);  // given back all the same
  EXPECT_EQ(memory.open_handles(), 0);
  EXPECT_EQ(memory.read("temp1.fls"), "record\r\n");
}

// --- Files while a command runs at a pause ----------------------------------------------------

// What a command may do to a file of the run, given what the file holds at the pause: what it
// then holds, or nothing when the command removed it.
struct CommandAtAPause {
  const char* name;
  std::optional<std::string> (*change)(const std::string& held);
};

const CommandAtAPause kCommands[] = {
    {"Removes", [](const std::string&) -> std::optional<std::string> { return std::nullopt; }},
    {"Replaces",
     [](const std::string&) -> std::optional<std::string> { return "replaced\r\n" + kTenLines; }},
    {"Shortens",
     [](const std::string& held) -> std::optional<std::string> { return held.substr(0, 3); }},
    {"Lengthens",
     [](const std::string& held) -> std::optional<std::string> { return held + kTenLines; }},
};

// How a file stands when a command runs at a pause: the run's moves up to the pause, on the
// file `kName` of a run that keeps the handle of `kKeptName`.
constexpr char kName[] = "file.txt";
constexpr char kKeptName[] = "kept.fls";
const std::string kWritten = "a\r\nb\r\n";

struct PauseState {
  const char* name;
  const char* file;
  Channel channel;
  // The run's moves on the file before the pause; its first opening is refused in the state
  // of a failed opening.
  void (*before)(TextFiles& files, const char* file, Channel channel);
  TextFile::State on_the_channel;  // at the pause
  std::uint64_t records_end;       // where the run's records end in the file at the pause
  bool opened_again;               // by the run right after the command
};

void open_it(TextFiles& files, const char* file, Channel channel) {
  files.open(channel, file, OnOpenFailure::kReturnStatus);
}

void write_records(TextFiles& files, const char* file, Channel channel) {
  open_it(files, file, channel);
  write_record(files.on(channel), "a");
  write_record(files.on(channel), "b");
}

void write_records_and_close(TextFiles& files, const char* file, Channel channel) {
  write_records(files, file, channel);
  files.close(channel);
}

const PauseState kPauseStates[] = {
    {"OpenNothingWritten", kName, Channel::kEventsList, open_it, TextFile::State::kOpen, 0, true},
    {"OpenWithRecords", kName, Channel::kEventsList, write_records, TextFile::State::kOpen,
     kWritten.size(), true},
    {"OpeningFailed", kName, Channel::kEventsList, open_it, TextFile::State::kOpeningFailed, 0,
     true},
    {"KeptWithRecords", kKeptName, Channel::kScratch, write_records_and_close,
     TextFile::State::kClosed, 0, false},
    {"ClosedWithRecords", kName, Channel::kScratch, write_records_and_close,
     TextFile::State::kClosed, 0, false},
};

// Refuses the first opening of a name, as a scanner's hold does, then opens as the inner one.
class FirstOpeningRefused final : public FileSystem {
 public:
  FirstOpeningRefused(FileSystem& inner, std::string name)
      : inner_(inner), name_(std::move(name)) {}
  OpenedFile open(const std::string& path) override {
    if (path != name_ || std::exchange(refused_, true)) return inner_.open(path);
    OpenedFile refused;
    refused.failure = failure::kCannotOpen;
    return refused;
  }

 private:
  FileSystem& inner_;
  std::string name_;
  bool refused_ = false;
};

struct PauseCase {
  const PauseState* state;
  const CommandAtAPause* command;
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.state->name << c.command->name; }

// How the file on the channel stands; the channel hands out no closed file.
TextFile::State state_on(TextFiles& files, Channel channel) {
  try {
    return files.on(channel).state();
  } catch (const std::logic_error&) {
    return TextFile::State::kClosed;
  }
}

class FileAcrossACommand : public testing::TestWithParam<PauseCase> {};

// Every file is given back to the system while the command runs, and each open one is opened
// again after it: the file that then bears the name. The run's next record goes where its
// records end, or at the file's end when the command left it shorter, and is the file's last:
// no gap of zero bytes, and nothing of the command's after it.
TEST_P(FileAcrossACommand, TheRunGoesOnWithTheFileThatBearsTheNameWithoutAGap) {
  const PauseState& state = *GetParam().state;
  const CommandAtAPause& command = *GetParam().command;
  MemoryFileSystem memory;
  memory.write(state.file, "old\r\n");
  FirstOpeningRefused refusing(memory,
                               state.name == std::string("OpeningFailed") ? state.file : "");
  FaultyFileSystem file_system(refusing);
  TextFiles files(file_system, {kKeptName});
  state.before(files, state.file, state.channel);
  EXPECT_EQ(state_on(files, state.channel), state.on_the_channel);

  std::optional<std::string> left;
  files.give_back_during([&] {
    EXPECT_EQ(memory.open_handles(), 0);
    left = command.change(memory.read(state.file));
    if (left) {
      memory.write(state.file, *left);
    } else {
      memory.remove(state.file);
    }
  });
  EXPECT_EQ(memory.open_handles(), state.opened_again ? 1 : 0);
  if (!state.opened_again) files.open(state.channel, state.file, OnOpenFailure::kEndRun);
  write_record(files.on(state.channel), "c");
  files.close_all();

  const std::string base = left.value_or("");
  const std::size_t kept = std::min<std::size_t>(state.records_end, base.size());
  EXPECT_EQ(memory.read(state.file), base.substr(0, kept) + "c\r\n");
  EXPECT_EQ(memory.open_handles(), 0);
}

std::vector<PauseCase> pause_cases() {
  std::vector<PauseCase> cases;
  for (const PauseState& state : kPauseStates) {
    for (const CommandAtAPause& command : kCommands) cases.push_back({&state, &command});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(StatesAndCommands, FileAcrossACommand, testing::ValuesIn(pause_cases()),
                         [](const testing::TestParamInfo<PauseCase>& test) {
                           return std::string(test.param.state->name) + test.param.command->name;
                         });

// Where the run's records ended, the file that bears the name after the command must be asked
// how long it is: a refusal is failure 39, and the run writes nothing where it cannot know.
TEST(FileAcrossACommandFault, ALengthThatCannotBeAskedIsFailure39) {
  MemoryFileSystem memory;
  FaultyFileSystem file_system(memory, {{"list.txt", failing_size(1)}});
  TextFiles files(file_system);
  files.open(Channel::kEventsList, "list.txt", OnOpenFailure::kReturnStatus);
  write_record(files.on(Channel::kEventsList), "a");
  const std::optional<RunEnded> ending =
      ending_of([&] { files.give_back_during([&] { memory.write("list.txt", kTenLines); }); });
  ASSERT_TRUE(ending);
  EXPECT_STREQ(ending->what(), "failure 39: a record cannot be read: list.txt");
  files.close_all();
  EXPECT_EQ(memory.read("list.txt"), kTenLines);
  EXPECT_EQ(memory.open_handles(), 0);
}

// While given back a file has no handle: a record written to it then is a programming error,
// loud, never a failure report whose status could read as success.
TEST(GivenBackFile, TakesNoRecord) {
  MemoryFileSystem memory;
  TextFiles files(memory);
  files.open(Channel::kEventsList, "list.txt", OnOpenFailure::kReturnStatus);
  TextFile& list = files.on(Channel::kEventsList);
  files.give_back_during([&] {
    EXPECT_EQ(list.state(), TextFile::State::kGivenBack);
    EXPECT_THROW(write_record(list, "a"), std::logic_error);
    EXPECT_THROW(list.read_record(), std::logic_error);
  });
  EXPECT_EQ(list.state(), TextFile::State::kOpen);
  files.close(Channel::kEventsList);
  EXPECT_THROW(write_record(list, "a"), std::logic_error);
  EXPECT_EQ(memory.read("list.txt"), "");
}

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

  files.give_back_during([&] { file_system.taken_away = "list.txt"; });
  const std::optional<RunEnded> first_write =
      ending_of([&] { write_record(files.on(Channel::kEventsList), "a"); });
  ASSERT_TRUE(first_write);
  EXPECT_STREQ(first_write->what(),
               "failure 9: access to the file is refused, even for reading: list.txt");

  const std::optional<RunEnded> opened_again =
      ending_of([&] { files.give_back_during([&] { file_system.taken_away = "evt_info.txt"; }); });
  ASSERT_TRUE(opened_again);
  EXPECT_STREQ(opened_again->what(),
               "failure 9: access to the file is refused, even for reading: evt_info.txt");
}

}  // namespace
}  // namespace quarnell::tests
