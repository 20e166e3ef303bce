// Files that another program holds, as on an office machine: file_holder.exe opens one file
// of the run without sharing it (or sharing reading only), from just before the tool first
// opens it until some time after, then again for 30 ms every 100 ms, while quarnell.exe makes
// a series of 300 one-month events. A hold that ends within the tool's wait leaves the run as
// an undisturbed one, byte for byte; a lasting hold ends it as it always did.
#ifdef _WIN32

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/answers.h"
#include "tests/support/case_name.h"
#include "tests/support/event_records.h"
#include "tests/support/files.h"
#include "tests/support/temp_directory.h"

namespace quarnell {
namespace {

using testing::Files;
using testing::files_below;
using testing::TempDirectory;

// A program started in a folder with pipes for its standard input, output and error. What it
// writes is collected as it comes.
class Child {
 public:
  Child(const std::string& command_line, const std::filesystem::path& folder) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE input_read = nullptr, output_write = nullptr, error_write = nullptr;
    CreatePipe(&input_read, &input_, &inherit, 0);
    CreatePipe(&output_, &output_write, &inherit, 0);
    CreatePipe(&error_, &error_write, &inherit, 0);
    for (const HANDLE ours : {input_, output_, error_}) {
      SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0);
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input_read;
    startup.hStdOutput = output_write;
    startup.hStdError = error_write;
    std::string line = command_line;
    started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              folder.string().c_str(), &startup, &process_) != 0;
    for (const HANDLE theirs : {input_read, output_write, error_write}) CloseHandle(theirs);
    out_reader_ = std::thread([this] { collect(output_, out_); });
    err_reader_ = std::thread([this] { collect(error_, err_); });
  }
  ~Child() {
    end_input();
    if (started_) {
      if (WaitForSingleObject(process_.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 125);
      }
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    out_reader_.join();
    err_reader_.join();
    CloseHandle(output_);
    CloseHandle(error_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return started_; }

  void send(const std::string& bytes) {
    DWORD put = 0;
    WriteFile(input_, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  }
  void end_input() {
    if (input_ != nullptr) CloseHandle(input_);
    input_ = nullptr;
  }

  // Whether standard output shows `text` `times` times within 30 s.
  bool shows(const std::string& text, int times = 1) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (testing::count_of(out(), text) >= static_cast<std::size_t>(times)) return true;
      Sleep(5);
    }
    return false;
  }

  // The exit status, once the program has ended (at most 60 s) and its output is collected.
  DWORD wait() {
    DWORD status = 125;
    if (started_ && WaitForSingleObject(process_.hProcess, 60000) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process_.hProcess, &status);
    }
    out_reader_.join();
    err_reader_.join();
    out_reader_ = std::thread([] {});
    err_reader_ = std::thread([] {});
    return status;
  }

  std::string out() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return out_;
  }
  std::string err() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return err_;
  }

 private:
  void collect(HANDLE pipe, std::string& into) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      const std::lock_guard<std::mutex> lock(mutex_);
      into.append(buffer, got);
    }
  }

  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  HANDLE error_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  std::mutex mutex_;
  std::string out_;
  std::string err_;
  std::thread out_reader_;
  std::thread err_reader_;
};

// 300 one-month events from 2015 01 01 00, every model question answered no: temp1.fls,
// temp3.fls and temp5.fls are written at every event, temp0.fls and temp2.fls once.
const testing::Answers kAnswers = testing::plain_series(300);

// Where the tool first opens a file: after the answer it waits for once `shown` is on
// standard output `times` times.
struct Moment {
  std::size_t answered;  // answers given before it
  const char* shown;
  int times;
};
constexpr Moment kAfterTheStartText{testing::kAnswersBeforeStart, "radar files work\r\n", 1};
constexpr Moment kAfterTheBasinName{testing::kPlainAnswersBeforeBasin, "8 char max\r\n\r\n", 1};
constexpr Moment kAfterTheSecondPause{testing::kPlainAnswersBeforeSecondPause,
                                      "Hit enter to continue\n", 2};

struct ToolRun {
  DWORD status = 0;
  std::string out;
  std::string err;
  Files files;
  std::string holder_report;
};

std::string quoted(const char* program) { return std::string("\"") + program + "\""; }

// Runs the tool in the working directory `folder`, undisturbed.
ToolRun run_undisturbed(const std::filesystem::path& folder) {
  Child tool(quoted(QUARNELL_EXE), folder);
  tool.send(kAnswers.text());
  tool.end_input();
  ToolRun run;
  run.status = tool.wait();
  run.out = tool.out();
  run.err = tool.err();
  run.files = files_below(folder);
  return run;
}

// Runs the tool in `folder` while file_holder.exe holds `file` with `share`: the first hold
// is taken just before the moment the tool first opens it and lasts `first_hold`.
ToolRun run_held(const std::filesystem::path& folder, const std::string& file,
                 const std::string& share, const Moment& moment, const std::string& first_hold) {
  ToolRun run;
  Child tool(quoted(QUARNELL_EXE), folder);
  const std::string before = kAnswers.first(moment.answered);
  tool.send(before);
  EXPECT_TRUE(tool.shows(moment.shown, moment.times)) << tool.out();
  Child holder(quoted(FILE_HOLDER) + " " + file + " " + share + " " + first_hold + " 30 70",
               folder);
  EXPECT_TRUE(holder.shows("held\n")) << holder.err();
  tool.send(kAnswers.text().substr(before.size()));
  tool.end_input();
  run.status = tool.wait();
  run.out = tool.out();
  run.err = tool.err();
  holder.end_input();
  holder.wait();
  run.holder_report = holder.out() + holder.err();
  run.files = files_below(folder);
  return run;
}

// A working directory in a folder of its own: fresh, or holding an undisturbed run's files.
class WorkingDirectory {
 public:
  const std::filesystem::path& path() const { return path_; }
  void prepare(bool over_an_earlier_run) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "event");
    if (over_an_earlier_run) {
      ASSERT_EQ(run_undisturbed(path_).status, 0u);
    }
  }

 private:
  TempDirectory directory_;
  std::filesystem::path path_ = directory_.path() / "run";
};

struct HeldFile {
  const char* name;
  const char* file;   // as the tool names it
  const char* share;  // what the holder lets the tool do: "none", or "read" alone
  Moment moment;      // where the tool first opens the file
  bool rerun;         // over the files of an earlier run
};

const HeldFile kHeldFiles[] = {
    {"Temp0NotShared", "temp0.fls", "none", kAfterTheStartText, false},
    {"Temp1SharedForReading", "temp1.fls", "read", kAfterTheStartText, false},
    {"Temp2NotShared", "temp2.fls", "none", kAfterTheStartText, false},
    {"Temp3NotShared", "temp3.fls", "none", kAfterTheBasinName, false},
    {"Temp3SharedForReading", "temp3.fls", "read", kAfterTheBasinName, false},
    {"Temp5NotShared", "temp5.fls", "none", kAfterTheSecondPause, false},
    {"Temp5SharedForReading", "temp5.fls", "read", kAfterTheSecondPause, true},
    {"EventsListNotShared", "event\\events_to_follow.txt", "none", kAfterTheStartText, true},
    {"EventFileOfARerunNotShared", "event\\20150101.evt", "none", kAfterTheSecondPause, true},
    {"EventFileOfARerunSharedForReading", "event\\20150101.evt", "read", kAfterTheSecondPause,
     true},
};

void PrintTo(const HeldFile& held, std::ostream* out) { *out << held.name; }

class HeldForAMoment : public ::testing::TestWithParam<HeldFile> {};

// Held from before the tool's first opening until 300 ms later, then on and off.
TEST_P(HeldForAMoment, TheRunEndsAsAnUndisturbedOne) {
  const HeldFile& held = GetParam();
  WorkingDirectory directory;
  directory.prepare(held.rerun);
  const ToolRun undisturbed = run_undisturbed(directory.path());
  ASSERT_EQ(undisturbed.status, 0u) << undisturbed.err;
  directory.prepare(held.rerun);

  const ToolRun run = run_held(directory.path(), held.file, held.share, held.moment, "300");
  EXPECT_EQ(run.status, 0u) << run.err;
  EXPECT_EQ(run.err, "Normal ending\r\n");
  EXPECT_EQ(run.out, undisturbed.out);
  EXPECT_EQ(run.files, undisturbed.files);
  EXPECT_NE(run.holder_report.find("\nholds "), std::string::npos) << run.holder_report;
}

INSTANTIATE_TEST_SUITE_P(EachFile, HeldForAMoment, ::testing::ValuesIn(kHeldFiles),
                         testing::CaseName());

struct LastingHold {
  HeldFile held;
  DWORD status;
  const char* err;      // standard error of the run
  std::size_t created;  // event files made and shown before the failure
};

const LastingHold kLastingHolds[] = {
    {{"Temp3NotShared", "temp3.fls", "none", kAfterTheBasinName, false},
     30,
     "failure 30: the file cannot be opened: temp3.fls\r\n",
     0},
    {{"Temp1SharedForReading", "temp1.fls", "read", kAfterTheStartText, false},
     47,
     "failure 47: a write to a file that could only be opened for reading: temp1.fls\r\n",
     0},
    // Its opening is not examined: the first line written reports it.
    {{"EventsListNotShared", "event\\events_to_follow.txt", "none", kAfterTheStartText, true},
     30,
     "failure 30: the file cannot be opened: event\\events_to_follow.txt\r\n",
     1},
    {{"EventFileOfARerunNotShared", "event\\20150101.evt", "none", kAfterTheSecondPause, true},
     1,
     "program aborted in write_event\r\n",
     0},
    {{"EventFileOfARerunSharedForReading", "event\\20150101.evt", "read", kAfterTheSecondPause,
      true},
     47,
     "failure 47: a write to a file that could only be opened for reading: "
     "event\\20150101.evt\r\n",
     0},
};

void PrintTo(const LastingHold& lasting, std::ostream* out) { *out << lasting.held.name; }

class HeldForGood : public ::testing::TestWithParam<LastingHold> {};

// Held until the run has ended: the failure of an opening or a write that is refused, as
// ever, and the held file as it was.
TEST_P(HeldForGood, EndsTheRunWithTheFailureOfTheRefusal) {
  const LastingHold& lasting = GetParam();
  const HeldFile& held = lasting.held;
  WorkingDirectory directory;
  directory.prepare(held.rerun);
  const Files before = files_below(directory.path());

  const ToolRun run = run_held(directory.path(), held.file, held.share, held.moment, "forever");
  EXPECT_EQ(run.status, lasting.status) << run.err;
  EXPECT_EQ(run.err, lasting.err);
  const std::string path = testing::slashed(held.file);
  const auto old = before.find(path);
  EXPECT_EQ(run.files.at(path), old == before.end() ? "" : old->second);
  if (lasting.status == 1) {
    EXPECT_NE(run.out.find(" ios=          30  possible problem: lile is locked\r\n"),
              std::string::npos);
  }
  EXPECT_EQ(testing::count_of(run.out, "... created"), lasting.created);
}

INSTANTIATE_TEST_SUITE_P(EachFile, HeldForGood, ::testing::ValuesIn(kLastingHolds),
                         [](const ::testing::TestParamInfo<LastingHold>& test) {
                           return std::string(test.param.held.name);
                         });

}  // namespace
}  // namespace quarnell

#endif  // _WIN32
