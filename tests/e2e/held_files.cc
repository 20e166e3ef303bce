#include "tests/e2e/held_files.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace quarnell::tests::e2e {
namespace {

constexpr auto kHoldingLimit = std::chrono::seconds(30);
constexpr std::string_view kHeld = "held\n";

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

bool files_can_be_held() { return std::getenv("QUARNELL_FILE_HOLDER") != nullptr; }

HeldFiles::HeldFiles(const std::string& directory, const std::string& share,
                     const std::string& interval, const std::vector<std::string>& paths) {
  const char* holder = std::getenv("QUARNELL_FILE_HOLDER");
  if (holder == nullptr) throw std::logic_error("QUARNELL_FILE_HOLDER names no holder program");
  std::string command = std::string("exec ") + holder + " " + share + " " + interval;
  for (const std::string& path : paths) command += " " + quoted(path);
  int in_pipe[2], out_pipe[2];
  if (::pipe(in_pipe) != 0 || ::pipe(out_pipe) != 0) throw std::runtime_error("cannot make pipes");
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(in_pipe[0], 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(out_pipe[1], 2);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1]}) ::close(fd);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  in_ = in_pipe[1];
  out_ = out_pipe[0];
  const auto deadline = std::chrono::steady_clock::now() + kHoldingLimit;
  while (said_.find(kHeld) == std::string::npos) {
    pollfd ready{out_, POLLIN, 0};
    char buffer[512];
    const ssize_t got = ::poll(&ready, 1, 10) > 0 ? ::read(out_, buffer, sizeof buffer) : -1;
    if (got == 0 || std::chrono::steady_clock::now() > deadline) {
      release();
      throw std::runtime_error("the holder took no hold: " + said_);
    }
    if (got > 0) said_.append(buffer, static_cast<std::size_t>(got));
  }
  taken_ = std::chrono::steady_clock::now();
}

HeldFiles::~HeldFiles() { release(); }

std::string HeldFiles::release() {
  if (pid_ < 0) return said_.substr(said_.find(kHeld) + kHeld.size());
  ::close(in_);
  char buffer[512];
  ssize_t got = 0;
  while ((got = ::read(out_, buffer, sizeof buffer)) > 0) {
    said_.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  const std::size_t held = said_.find(kHeld);
  return held == std::string::npos ? said_ : said_.substr(held + kHeld.size());
}

}  // namespace quarnell::tests::e2e
