#include "text_io/buffered_console.h"

#include <gtest/gtest.h>

#include "series/run_driver.h"
#include "tests/support/answers.h"
#include "tests/support/case_name.h"
#include "tests/support/event_records.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_records.h"
#include "tests/support/scripted_console.h"
#include "tests/support/whole_records.h"
#include "text_io/ending.h"

namespace quarnell::tests {
namespace {

class BufferedConsoleTest : public testing::Test {
 protected:
  // A record written to the scratch channel and a prompt, neither yet settled.
  void write_record_and_prompt() {
    files_.open(Channel::kScratch, "temp.fls", OnOpenFailure::kEndRun);
    write_record(files_.on(Channel::kScratch), "record");
    StandardOutput out(console_);
    write_record(out, "prompt");
  }

  MemoryFileSystem memory_;
  TextFiles files_{memory_};
  ScriptedConsole system_{"answer\n"};
  BufferedConsole console_{system_, files_};
};

TEST_F(BufferedConsoleTest, NothingReachesTheSystemBeforeItSettles) {
  write_record_and_prompt();
  EXPECT_EQ(system_.out, "");
  EXPECT_EQ(memory_.read("temp.fls"), "");
}

// The answer is read, or the command run, only once the prompt is shown and the files are
// on disk; so also at the end of an event.
TEST_F(BufferedConsoleTest, ReadsCommandsAndEventEndsSettleFirst) {
  const std::function<void()> actions[] = {
      [&] { EXPECT_EQ(console_.read_line(), "answer"); },
      [&] { console_.run_command("dir"); },
      [&] { console_.settle(); },
  };
  for (const auto& action : actions) {
    write_record_and_prompt();
    system_.out.clear();
    system_.on_settle = [&] {
      EXPECT_EQ(system_.out, "prompt\r\n");
      EXPECT_EQ(memory_.read("temp.fls"), "record\r\n");
    };
    action();
    system_.on_settle = nullptr;
  }
  EXPECT_EQ(system_.settles, 3);
  EXPECT_EQ(system_.commands, std::vector<std::string>{"dir"});
}

// A command at a pause finds the files closed that the run keeps open between events: it may
// delete or rewrite them.
TEST(BufferedConsoleCommands, FindTheKeptFilesGivenBack) {
  MemoryFileSystem memory;
  TextFiles files(memory, {"temp1.fls"});
  ScriptedConsole system("");
  int handles_at_the_command = -1;
  system.on_command = [&] { handles_at_the_command = memory.open_handles(); };
  BufferedConsole console(system, files);
  files.open(Channel::kScratch, "temp1.fls", OnOpenFailure::kEndRun);
  write_record(files.on(Channel::kScratch), "record");
  files.close(Channel::kScratch);
  EXPECT_EQ(memory.open_handles(), 1);
  console.run_command("del temp1.fls");
  EXPECT_EQ(handles_at_the_command, 0);
  EXPECT_EQ(memory.read("temp1.fls"), "record\r\n");
}

// Files first: a person who sees the output can rely on the files it tells of.
TEST_F(BufferedConsoleTest, FilesReachTheSystemBeforeTheOutput) {
  write_record_and_prompt();
  std::string file_when_shown = "(not shown)";
  class Spy final : public Console {
   public:
    Spy(std::string& seen, const MemoryFileSystem& memory) : seen_(seen), memory_(memory) {}
    std::optional<std::string> read_line() override { return std::nullopt; }
    bool write_out(std::string_view) override {
      seen_ = memory_.read("temp.fls");
      return true;
    }
    void write_err(std::string_view) override {}
    void run_command(const std::string&) override {}
    void settle() override {}

   private:
    std::string& seen_;
    const MemoryFileSystem& memory_;
  } spy(file_when_shown, memory_);
  BufferedConsole console(spy, files_);
  StandardOutput out(console);
  write_record(out, "prompt");
  console.settle();
  EXPECT_EQ(file_when_shown, "record\r\n");
}

struct EndingCase {
  const char* name;
  bool close_fails;   // of temp1.fls, kept to the end
  bool output_fails;  // the closing lines, held to the end
  const char* err;
};

class RunEndingFailure : public testing::TestWithParam<EndingCase> {};

// As the run ends, every file is closed and the output held written out, even when a step on
// the way fails; the first failure replaces "Normal ending".
TEST_P(RunEndingFailure, TriesEveryStepAndTellsTheFirstFailure) {
  const EndingCase& c = GetParam();
  MemoryFileSystem memory;
  ScriptedConsole undisturbed(plain_series(1).text());
  ASSERT_EQ(run_quarnell(undisturbed, memory), 0);

  MemoryFileSystem files;
  FaultyFileSystem file_system(
      files, c.close_fails ? std::map<std::string, FileFault>{{"temp1.fls", failing_close(1)}}
                           : std::map<std::string, FileFault>{});
  ScriptedConsole console(plain_series(1).text());
  const std::string closing = "re: this run\r\n";
  if (c.output_fails) console.output_limit = undisturbed.out.size() - 1;
  const int status = run_quarnell(console, file_system);

  EXPECT_EQ(status, 38);
  EXPECT_EQ(console.err, c.err);
  EXPECT_EQ(ends_with(console.out, closing), !c.output_fails);
  EXPECT_EQ(files.read("temp1.fls"), memory.read("temp1.fls"));
  EXPECT_EQ(files.open_handles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RunEndingFailure,
    testing::Values(EndingCase{"CloseFails", true, false,
                               "failure 38: a record cannot be written: temp1.fls\r\n"},
                    EndingCase{"OutputFails", false, true,
                               "failure 38: a record cannot be written: standard output\r\n"},
                    EndingCase{"BothFail", true, true,
                               "failure 38: a record cannot be written: temp1.fls\r\n"}),
    CaseName());

// Wherever a whole run stops to wait or ends an event, what it has shown and what is on disk
// agree: each "... created" line stands for a listed, whole event file.
TEST(WholeRunSettles, ShowOnlyEventsWhoseFilesAreWholeAndListed) {
  MemoryFileSystem memory;
  ScriptedConsole console(plain_series(3).text());
  int events_seen = 0;
  console.on_settle = [&] {
    const std::size_t created = count_of(console.out, "... created");
    EXPECT_EQ(listed_event_files(memory.files()).size(), created);
    EXPECT_EQ(broken_records(memory.files()), "");
    events_seen = static_cast<int>(created);
  };
  EXPECT_EQ(run_quarnell(console, memory), 0) << console.err;
  EXPECT_EQ(events_seen, 3);
  // Each of the 15 answers, the end of each event, and the ending once every file is closed.
  EXPECT_EQ(console.settles, 15 + 3 + 1);
}

}  // namespace
}  // namespace quarnell::tests
