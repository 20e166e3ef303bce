/*
 * Starts the holder program with the share mode, interval and quoted paths, and reads its standard
 * output until it says "held" or thirty seconds pass, then records when the hold began. Its
 * process id, pipe ends and everything it has said so far are kept in the members. `release`
 * closes its input, reads its output to the end, reaps it and returns what came after "held". The
 * destructor calls `release` too, so the holder is reaped however the object ends.
 */
#include "tests/e2e/held_files.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/e2e/child_process.h"

namespace quarnell::tests::e2e {
namespace {

constexpr auto kHoldingLimit = std::chrono::seconds(30);
constexpr std::string_view kHeld = "held\n";

// Single quotes keep each path, with its backslashes, as one word of the command line.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

bool files_can_be_held() { return std::getenv("QUARNELL_FILE_HOLDER") != nullptr; }

HeldFiles::HeldFiles(const std::string& directory, const std::string& share,
                     const std::string& interval, const std::vector<std::string>& paths) {
  const char* holder = std::getenv("QUARNELL_FILE_HOLDER");
  if (holder == nullptr) throw std::logic_error("QUARNELL_FILE_HOLDER names no holder program");
  std::string command = std::string(holder) + " " + share + " " + interval;
  for (const std::string& path : paths) command += " " + quoted(path);
  const StartedChild started = start_child(command, directory, true);
  pid_ = started.pid;
  in_ = started.in;
  out_ = started.out;
  const auto deadline = std::chrono::steady_clock::now() + kHoldingLimit;
  while (said_.find(kHeld) == std::string::npos) {
    pollfd ready{out_, POLLIN, 0};
    char buffer[512];
    // Poll waits at most 10 ms; a poll with nothing ready gives -1, so the loop only checks the
    // deadline, while 0 means the holder closed its output without holding.
    const ssize_t got = ::poll(&ready, 1, 10) > 0 ? ::read(out_, buffer, sizeof buffer) : -1;
    if (got == 0 || std::chrono::steady_clock::now() > deadline) {
      // The destructor does not run when the constructor throws, so the holder is reaped here.
      release();
      throw std::runtime_error("the holder took no hold: " + said_);
    }
    if (got > 0) said_.append(buffer, static_cast<std::size_t>(got));
  }
  taken_ = std::chrono::steady_clock::now();
}

HeldFiles::~HeldFiles() { release(); }

std::string HeldFiles::release() {
  if (pid_ >= 0) {
    ::close(in_);
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::read(out_, buffer, sizeof buffer)) > 0) {
      said_.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // With pid_ at -1, later calls, the destructor's among them, only return the text again.
    pid_ = -1;
  }
  const std::size_t held = said_.find(kHeld);
  // With said_ "held\nreleased a\n", this returns "released a\n".
  return held == std::string::npos ? said_ : said_.substr(held + kHeld.size());
}

}  // namespace quarnell::tests::e2e
