// Every file the run opens, under each condition of the file system that users meet: a
// folder where nothing can be created, a write-protected file, a folder in the file's place, a
// link that leads to itself, another program's hold (on Windows: for good against reading, for
// good against writing, for a moment at the opening), and a command at a pause that appends
// to, replaces, renames away or removes a file the run has open. The same table runs against the
// Linux build and, under the emulator, the Windows build: where both platforms have a condition,
// both give the one outcome written here, in status, standard error, standard output and every
// file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/documented_run.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/held_files.h"

namespace quarnell::tests::e2e {
namespace {

const char kList[] = "event/events_to_follow.txt";

// Two one-month events from 2015 01 01 00, every model question answered no: every file of a
// run is opened, temp5.fls and the second event file in the second event.
constexpr int kEvents = 2;

// The undisturbed run of this many events, made once.
const Outcome& undisturbed(int events) {
  static std::map<int, Outcome> runs;
  if (runs.count(events) == 0) runs[events] = run_tool(plain_series(events).text(), event_folder());
  return runs.at(events);
}

// What a file holds at the two pauses of the first event, where a command may change it: the
// same at both.
enum class AtThePause {
  kClosed,           // not open at that pause, nor its handle kept
  kEmpty,            // open, nothing written yet
  kAsTheFirstEvent,  // kept, as the first event wrote it
};

// One file of the run, and where the run stands when a failure of that file ends it.
struct FileRow {
  const char* name;
  const char* file;  // as the tool names it
  Stage opened;      // where the run first opens the file: a hold is taken there
  // The files made by then, as the undisturbed run of `reference_events` leaves them, but
  // for the events list, which then holds the lines of `events_made` events.
  int reference_events;
  std::vector<std::string> made;
  int events_made;
  // Standard output then: the reference run's, up to the end of this text's `times`th showing.
  const char* shown_last;
  std::size_t shown_times;
  bool written;     // evt_info.txt never is: reading alone does for it
  bool event_file;  // whose writer shows a failed opening itself
  AtThePause at_the_pause;
};

const FileRow kFiles[] = {
    {"EvtInfo",
     "evt_info.txt",
     kAtTheStart,
     1,
     {},
     0,
     "re: this run\r\n",
     1,
     false,
     false,
     AtThePause::kEmpty},
    {"EventsList",
     "event\\events_to_follow.txt",
     kAfterTheStartText,
     1,
     {"evt_info.txt", "temp0.fls", "temp1.fls", "temp2.fls", "temp3.fls", "event/20150101.evt"},
     1,
     "... created\r\n",
     1,
     true,
     false,
     AtThePause::kEmpty},
    {"Temp0",
     "temp0.fls",
     kAfterTheStartText,
     1,
     {"evt_info.txt", kList},
     0,
     "radar files work\r\n",
     1,
     true,
     false,
     AtThePause::kClosed},
    {"Temp1",
     "temp1.fls",
     kAfterTheStartText,
     1,
     {"evt_info.txt", kList, "temp0.fls"},
     0,
     "radar files work\r\n",
     1,
     true,
     false,
     AtThePause::kAsTheFirstEvent},
    {"Temp2",
     "temp2.fls",
     kAfterTheStartText,
     1,
     {"evt_info.txt", kList, "temp0.fls", "temp1.fls"},
     0,
     "radar files work\r\n",
     1,
     true,
     false,
     AtThePause::kClosed},
    {"Temp3",
     "temp3.fls",
     kAfterTheBasinName,
     1,
     {"evt_info.txt", kList, "temp0.fls", "temp1.fls", "temp2.fls"},
     0,
     "8 char max\r\n\r\n",
     1,
     true,
     false,
     AtThePause::kAsTheFirstEvent},
    {"Temp5",
     "temp5.fls",
     kAfterTheSecondPause,
     1,
     {"evt_info.txt", kList, "temp0.fls", "temp1.fls", "temp2.fls", "temp3.fls",
      "event/20150101.evt"},
     1,
     "... created\r\n",
     1,
     true,
     false,
     AtThePause::kClosed},
    {"FirstEventFile",
     "event\\20150101.evt",
     kAfterTheSecondPause,
     1,
     {"evt_info.txt", kList, "temp0.fls", "temp1.fls", "temp2.fls", "temp3.fls"},
     0,
     kPauseShown,
     2,
     true,
     true,
     AtThePause::kClosed},
    {"LaterEventFile",
     "event\\20150201.evt",
     kAfterTheSecondPause,
     2,
     {"evt_info.txt", kList, "temp0.fls", "temp1.fls", "temp2.fls", "temp3.fls", "temp5.fls",
      "event/20150101.evt"},
     1,
     "... created\r\n",
     1,
     true,
     true,
     AtThePause::kClosed},
};

// The files a run makes in the working directory and in the `event` folder.
const std::vector<std::string> kWorkingDirectoryFiles = {"evt_info.txt", "temp0.fls", "temp1.fls",
                                                         "temp2.fls",    "temp3.fls", "temp5.fls"};
const std::vector<std::string> kEventFolderFiles = {kList, "event/20150101.evt",
                                                    "event/20150201.evt"};

// What a condition does to the run.
enum class Effect {
  kOpeningRefused,  // the opening fails with the condition's number
  kReadingOnly,     // the file opens for reading only: its first write is failure 47
  kNone,            // the run ends as an undisturbed one
  kCommand,         // a command typed at a pause changes the file
};

// A command typed at a pause that changes a file, for a shell and for cmd.exe, given
// the file's path as each writes it, and what then stands at the path, given what stood there
// before: a file's content, or nothing.
struct PauseCommand {
  std::string (*posix)(const std::string& path);
  std::string (*windows)(const std::string& path);
  std::optional<std::string> (*leaves)(const std::string& before);
  bool renames_away;  // to path.away
};

// Longer than anything the run writes to these files, so that no part of it can hide behind
// what the run writes.
const std::string kAppended = "appended by a command at the pause " + std::string(165, '-');

const PauseCommand kAppend{
    [](const std::string& path) { return "printf '%s\\r\\n' '" + kAppended + "' >> " + path; },
    [](const std::string& path) { return "echo " + kAppended + ">> " + path; },
    [](const std::string& before) -> std::optional<std::string> {
      return before + kAppended + "\r\n";
    },
    false};
const PauseCommand kReplace{
    [](const std::string& path) {
      return "printf 'old\\r\\n' > replacing.tmp && mv replacing.tmp " + path;
    },
    [](const std::string& path) {
      // cmd.exe's echo would keep a blank before the && as part of the text.
      return "echo old>replacing.tmp&& move /y replacing.tmp " + path + " >nul";
    },
    [](const std::string&) -> std::optional<std::string> { return "old\r\n"; }, false};
const PauseCommand kRenameAway{
    [](const std::string& path) { return "mv " + path + " " + path + ".away"; },
    [](const std::string& path) {
      return "ren " + path + " " + path.substr(path.rfind('\\') + 1) + ".away";
    },
    [](const std::string&) -> std::optional<std::string> { return std::nullopt; }, true};
const PauseCommand kRemove{
    [](const std::string& path) { return "rm " + path; },
    [](const std::string& path) { return "del " + path; },
    [](const std::string&) -> std::optional<std::string> { return std::nullopt; }, false};

// How a condition is made.
enum class Made {
  kFolderWriteProtected,  // the file is missing, and its folder takes no new file
  kFileWriteProtected,
  kFolderInItsPlace,
  kLinkToItself,  // a name the system cannot resolve
  kHeld,          // by another program, from just before the run first opens the file
  kCommand,       // typed at a pause
};

struct Condition {
  const char* name;
  Made made;
  Effect effect;
  int failure = 0;                        // of a refused opening
  const char* share = nullptr;            // what a holder lets the tool do: "none", or "read"
  const char* hold_interval = "forever";  // how long it holds, in milliseconds
  const PauseCommand* command = nullptr;
  int at_pause = 1;  // which of the two pauses of the first event the command is typed at
};

const Condition kConditions[] = {
    {"CannotBeCreated", Made::kFolderWriteProtected, Effect::kOpeningRefused, 9},
    {"WriteProtected", Made::kFileWriteProtected, Effect::kReadingOnly},
    {"FolderInItsPlace", Made::kFolderInItsPlace, Effect::kOpeningRefused, 9},
    {"LinkToItself", Made::kLinkToItself, Effect::kOpeningRefused, 43},
    {"HeldAgainstReading", Made::kHeld, Effect::kOpeningRefused, 30, "none"},
    {"HeldAgainstWriting", Made::kHeld, Effect::kReadingOnly, 0, "read"},
    {"HeldForAMoment", Made::kHeld, Effect::kNone, 0, "none", "300"},
    {"CommandAppends", Made::kCommand, Effect::kCommand, 0, nullptr, "", &kAppend},
    {"CommandReplaces", Made::kCommand, Effect::kCommand, 0, nullptr, "", &kReplace},
    {"CommandRenamesAway", Made::kCommand, Effect::kCommand, 0, nullptr, "", &kRenameAway},
    {"CommandRemoves", Made::kCommand, Effect::kCommand, 0, nullptr, "", &kRemove},
    {"CommandAppendsAtTheSecondPause", Made::kCommand, Effect::kCommand, 0, nullptr, "", &kAppend,
     2},
    {"CommandReplacesAtTheSecondPause", Made::kCommand, Effect::kCommand, 0, nullptr, "", &kReplace,
     2},
    {"CommandRenamesAwayAtTheSecondPause", Made::kCommand, Effect::kCommand, 0, nullptr, "",
     &kRenameAway, 2},
    {"CommandRemovesAtTheSecondPause", Made::kCommand, Effect::kCommand, 0, nullptr, "", &kRemove,
     2},
};

struct Case {
  const FileRow* file;
  const Condition* condition;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.file->name << c.condition->name; }

// Each file under each condition that it can meet. Only the Windows build meets another
// program's hold; only a file the run has open at the pauses meets their commands.
std::vector<Case> cases() {
  std::vector<Case> all;
  for (const FileRow& file : kFiles) {
    for (const Condition& condition : kConditions) {
      if (condition.made == Made::kHeld && !runs_windows_build()) continue;
      if (condition.made == Made::kCommand && file.at_the_pause == AtThePause::kClosed) continue;
      all.push_back({&file, &condition});
    }
  }
  return all;
}

std::string failure_line(int number, const std::string& file) {
  static const std::map<int, std::string> kWhat = {
      {9, "access to the file is refused, even for reading"},
      {30, "the file cannot be opened"},
      {43, "the file name is not valid"},
      {47, "a write to a file that could only be opened for reading"}};
  return "failure " + std::to_string(number) + ": " + kWhat.at(number) + ": " + file + "\r\n";
}

// How the working directory is laid out and the run controlled for the case, and the input.
struct Arranged {
  Tree before = event_folder();
  RunControl control;
  std::string input;
  std::optional<HeldFiles> held;
};

void arrange(const Case& c, Arranged& arranged) {
  const FileRow& row = *c.file;
  const Condition& condition = *c.condition;
  const std::string path = slashed(row.file);
  Answers answers = plain_series(kEvents);
  arranged.input = answers.text();
  switch (condition.made) {
    case Made::kFolderWriteProtected: {
      // Every other file the run makes in the folder is there already, so that this one alone
      // would have to be made.
      const bool in_event_folder = path.rfind("event/", 0) == 0;
      for (const std::string& other :
           in_event_folder ? kEventFolderFiles : kWorkingDirectoryFiles) {
        if (other != path) arranged.before.files[other] = "";
      }
      const std::string folder = in_event_folder ? "event" : ".";
      arranged.control.in_child = [folder] { ::chmod(folder.c_str(), 0555); };
      break;
    }
    case Made::kFileWriteProtected:
      arranged.before.files[path] = "old\r\n";
      arranged.control.in_child = [path] { ::chmod(path.c_str(), 0444); };
      break;
    case Made::kFolderInItsPlace:
      arranged.before.directories.push_back(path);
      break;
    case Made::kLinkToItself:
      arranged.control.before_start = [path](const std::string& directory) {
        const std::string link = directory + "/" + path;
        if (::symlink(link.substr(link.rfind('/') + 1).c_str(), link.c_str()) != 0) {
          throw std::runtime_error("cannot make the link " + link);
        }
      };
      break;
    case Made::kHeld: {
      const auto hold = [&arranged, &condition, &row](const std::string& directory) {
        arranged.held.emplace(directory, condition.share, condition.hold_interval,
                              std::vector<std::string>{row.file});
      };
      arranged.input = act_at(answers, row.opened, hold, arranged.control);
      break;
    }
    case Made::kCommand: {
      const std::string command = runs_windows_build() ? condition.command->windows(row.file)
                                                       : condition.command->posix(path);
      answers.pauses = condition.at_pause == 1 ? std::vector<std::string>{command, "", ""}
                                               : std::vector<std::string>{"", command, ""};
      arranged.input = answers.text();
      break;
    }
  }
}

// What the run leaves, and shows, when a failure of the file ends it.
Outcome ended_on_the_file(const Case& c, const Tree& before) {
  const FileRow& row = *c.file;
  const Condition& condition = *c.condition;
  const std::string path = slashed(row.file);
  const Outcome& reference = undisturbed(row.reference_events);
  Outcome expected;
  expected.after.files = before.files;
  for (const std::string& made : row.made) {
    expected.after.files[made] =
        made == kList ? through(reference.after.files.at(kList), "\r\n", row.events_made)
                      : reference.after.files.at(made);
  }
  // The holder made it; a link that leads to itself reads as empty.
  if (condition.made == Made::kHeld || condition.made == Made::kLinkToItself) {
    expected.after.files[path] = "";
  }
  expected.out = through(reference.out, row.shown_last, row.shown_times);
  if (condition.effect == Effect::kReadingOnly) {
    expected.status = 47;
    expected.err = failure_line(47, row.file);
  } else if (row.event_file) {
    expected.status = 1;
    expected.err = "program aborted in write_event\r\n";
    expected.out += problem_opening_lines(row.file, condition.failure);
  } else {
    expected.status = condition.failure;
    expected.err = failure_line(condition.failure, row.file);
  }
  return expected;
}

// What the run leaves after a command at a pause changed the file: every file as an
// undisturbed run leaves it, but for what the run does not write again.
Outcome ended_after_the_command(const Case& c) {
  const FileRow& row = *c.file;
  const PauseCommand& command = *c.condition->command;
  const std::string path = slashed(row.file);
  Outcome expected = undisturbed(kEvents);
  // The pause is shown again after the command.
  const std::string pause = kPauseShown;
  const std::string through_the_pause = through(expected.out, pause, c.condition->at_pause);
  expected.out.insert(through_the_pause.size(), pause);
  const std::string at_the_pause =
      row.at_the_pause == AtThePause::kAsTheFirstEvent ? undisturbed(1).after.files.at(path) : "";
  if (command.renames_away) expected.after.files[path + ".away"] = at_the_pause;
  // Opened again after the command, made anew where it was gone, and never written.
  if (!row.written) expected.after.files[path] = command.leaves(at_the_pause).value_or("");
  return expected;
}

// Every outcome of the case.
Outcome expected_outcome(const Case& c, const Tree& before) {
  const FileRow& row = *c.file;
  switch (c.condition->effect) {
    case Effect::kOpeningRefused:
      return ended_on_the_file(c, before);
    case Effect::kReadingOnly: {
      if (row.written) return ended_on_the_file(c, before);
      // Never written, the file does as well for reading alone, and keeps what it held.
      Outcome expected = undisturbed(kEvents);
      const std::string path = slashed(row.file);
      const auto held = before.files.find(path);
      expected.after.files[path] = held == before.files.end() ? "" : held->second;
      return expected;
    }
    case Effect::kNone:
      return undisturbed(kEvents);
    case Effect::kCommand:
      return ended_after_the_command(c);
  }
  return {};
}

class FileCondition : public testing::TestWithParam<Case> {};

TEST_P(FileCondition, EndsTheSameWayOnEveryPlatform) {
  const FileRow& row = *GetParam().file;
  const Condition& condition = *GetParam().condition;
  const bool needs_rights =
      condition.made == Made::kFolderWriteProtected || condition.made == Made::kFileWriteProtected;
  if (needs_rights && ::geteuid() == 0) {
    GTEST_SKIP() << "root passes over write permissions: the leg runs as an ordinary user too";
  }
  if (condition.made == Made::kHeld && !files_can_be_held()) {
    FAIL() << kNoFileHolder;
  }
  Arranged arranged;
  arrange(GetParam(), arranged);
  const Outcome run = run_tool_controlled(arranged.input, arranged.before, arranged.control);
  const std::string holder_said = arranged.held ? arranged.held->release() : "";

  const Outcome expected = expected_outcome(GetParam(), arranged.before);
  EXPECT_EQ(run.status, expected.status) << run.err;
  EXPECT_EQ(run.err, expected.err);
  EXPECT_EQ(run.out, expected.out);
  EXPECT_EQ(run.after.files, expected.after.files);
  std::vector<std::string> folders = run.after.directories;
  std::vector<std::string> folders_before = arranged.before.directories;
  std::sort(folders.begin(), folders.end());
  std::sort(folders_before.begin(), folders_before.end());
  EXPECT_EQ(folders, folders_before);
  if (runs_windows_build() && condition.made != Made::kHeld && condition.made != Made::kCommand) {
    // No other program's hold explains such a refusal: it is not waited for, as a hold would be
    // for about a second.
    EXPECT_LT(milliseconds_between(run.started, run.exited), 900);
  }
  if (condition.effect == Effect::kNone) {
    // The run met the hold and waited for it: it could not end before the holder let go.
    EXPECT_EQ(holder_said, "released " + std::string(row.file) + "\n");
    EXPECT_GE(milliseconds_between(arranged.held->taken(), run.exited), 300);
  }
}

INSTANTIATE_TEST_SUITE_P(EachFileAndCondition, FileCondition, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& test) {
                           return std::string(test.param.file->name) + test.param.condition->name;
                         });

// A folder that the user cannot enter refuses every file in it, access refused (9): the events
// list's opening, left unexamined, and then the first event file's, which ends the run. No
// other program's hold explains such a refusal, so it is not waited for.
TEST(FolderThatCannotBeEntered, EndsTheRunAtTheFirstEventFileWithoutWaiting) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root enters every folder: the leg runs as an ordinary user too";
  }
  RunControl control;
  control.in_child = [] { ::chmod("event", 0); };
  const Outcome run = run_tool_controlled(plain_series(kEvents).text(), event_folder(), control);

  const Outcome& reference = undisturbed(1);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, "program aborted in write_event\r\n");
  EXPECT_EQ(run.out, through(reference.out, kPauseShown, 2) +
                         problem_opening_lines("event\\20150101.evt", 9));
  Files made;
  for (const char* file : {"evt_info.txt", "temp0.fls", "temp1.fls", "temp2.fls", "temp3.fls"}) {
    made[file] = reference.after.files.at(file);
  }
  EXPECT_EQ(run.after.files, made);
  EXPECT_LT(milliseconds_between(run.started, run.exited), 900);
}

}  // namespace
}  // namespace quarnell::tests::e2e
