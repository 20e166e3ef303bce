// Time from starting the tool to its first question arriving on standard output: the median
// and the slowest of RUNS starts, in the current directory (which needs an `event` folder).
//
//   first_prompt TOOL RUNS

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Searched for anywhere in everything read so far, so the question may arrive split across several
// reads.
constexpr char kFirstQuestion[] = "Enter the no of events to create:";

// The clock starts before fork, so the time includes fork, exec and the tool's start-up.
double milliseconds_to_first_question(const char* tool) {
  int input[2], output[2];
  if (::pipe(input) != 0 || ::pipe(output) != 0) std::exit(1);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  // In the child, stdin comes from one pipe and stdout goes to the other. All four pipe ends are
  // then closed, leaving only descriptors 0 and 1, and 127 is the exit status when exec fails.
  if (child == 0) {
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    for (const int fd : {input[0], input[1], output[0], output[1]}) ::close(fd);
    ::execl(tool, tool, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  std::string shown;
  char buffer[4096];
  while (shown.find(kFirstQuestion) == std::string::npos) {
    const ssize_t got = ::read(output[0], buffer, sizeof buffer);
    // A read of 0 means the tool's stdout closed, because it ended or exec failed, before the
    // question came.
    if (got <= 0) {
      std::fprintf(stderr, "first_prompt: the tool ended before its first question\n");
      std::exit(1);
    }
    shown.append(buffer, static_cast<std::size_t>(got));
  }
  // The question is never answered: the child is killed and reaped once the text is seen.
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(input[1]);
  ::close(output[0]);
  return elapsed.count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: first_prompt TOOL RUNS\n");
    return 2;
  }
  std::vector<double> times;
  for (int run = std::atoi(argv[2]); run > 0; --run) {
    times.push_back(milliseconds_to_first_question(argv[1]));
  }
  std::sort(times.begin(), times.end());
  // The median is the element at size/2 of the sorted times, the upper middle for an even count;
  // RUNS 4 reports the third fastest.
  std::printf("%.2f %.2f\n", times[times.size() / 2], times.back());
  return 0;
}
