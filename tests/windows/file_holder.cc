// Holds a file the way a virus scanner, an indexer or a sync client does: opens it for
// reading with a chosen share mode, keeps it a while, lets it go, and opens it again, until
// its standard input ends. Test-only: how another program's holds meet the tool.
//
//   file_holder PATH none|read FIRST_MS|forever HOLD_MS FREE_MS
//
// The first hold (the file is created when missing) lasts FIRST_MS, or until the input ends;
// "held" on standard output says that it is taken. Then, every FREE_MS, the file is held
// again for HOLD_MS while another program's opening allows it. At the end it writes how
// many holds it took and how many openings were refused it.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::atomic<bool> input_ended{false};

void wait_for_input_end() {
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) &&
         got > 0) {
  }
  input_ended = true;
}

// Waits for the time, or until the input ends when `milliseconds` is negative.
void keep(long milliseconds) {
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  while (!input_ended && (milliseconds < 0 || GetTickCount64() < until)) Sleep(1);
}

void say(const std::string& line) {
  DWORD put = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &put,
            nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 || (std::strcmp(argv[2], "none") != 0 && std::strcmp(argv[2], "read") != 0)) {
    std::fprintf(stderr, "usage: file_holder PATH none|read FIRST_MS|forever HOLD_MS FREE_MS\n");
    return 2;
  }
  const char* path = argv[1];
  const DWORD share = std::strcmp(argv[2], "read") == 0 ? FILE_SHARE_READ : 0;
  const long first = std::strcmp(argv[3], "forever") == 0 ? -1 : std::atol(argv[3]);
  const long hold = std::atol(argv[4]);
  const long free = std::atol(argv[5]);
  std::thread watcher(wait_for_input_end);

  HANDLE held =
      CreateFileA(path, GENERIC_READ, share, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "file_holder: cannot hold %s (error %lu)\n", path, GetLastError());
    std::exit(125);
  }
  say("held\n");
  keep(first);
  CloseHandle(held);

  long holds = 1;
  long refused = 0;
  while (!input_ended) {
    keep(free);
    held = CreateFileA(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    if (held == INVALID_HANDLE_VALUE) {
      ++refused;
      continue;
    }
    ++holds;
    keep(hold);
    CloseHandle(held);
  }
  watcher.join();
  say("holds " + std::to_string(holds) + " refused " + std::to_string(refused) + "\n");
  return 0;
}
