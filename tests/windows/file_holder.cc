// Holds files the way a virus scanner, an indexer or a sync client does: opens each for
// reading with a chosen share mode and keeps it a while. Test-only: how another program's
// holds meet the tool.
//
//   file_holder none|read forever|MS PATH...
//
// Holds every PATH (made when missing), sharing with other programs nothing ("none") or
// reading alone ("read"), and says "held" on standard output once it holds them all. With
// "forever" it holds them until its standard input ends. With MS it lets go of the k-th path
// k times MS milliseconds after it took them all, saying "released PATH" as it does; a hold
// still taken when the input ends is let go then. It ends when its standard input ends.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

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

void say(const std::string& line) {
  DWORD put = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &put,
            nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (std::strcmp(argv[1], "none") != 0 && std::strcmp(argv[1], "read") != 0)) {
    std::fprintf(stderr, "usage: file_holder none|read forever|MS PATH...\n");
    return 2;
  }
  const DWORD share = std::strcmp(argv[1], "read") == 0 ? FILE_SHARE_READ : 0;
  const bool forever = std::strcmp(argv[2], "forever") == 0;
  const ULONGLONG interval = forever ? 0 : std::strtoull(argv[2], nullptr, 10);
  std::thread watcher(wait_for_input_end);

  std::vector<HANDLE> held;
  for (int arg = 3; arg < argc; ++arg) {
    const HANDLE handle = CreateFileA(argv[arg], GENERIC_READ, share, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      std::fprintf(stderr, "file_holder: cannot hold %s (error %lu)\n", argv[arg], GetLastError());
      std::exit(125);
    }
    held.push_back(handle);
  }
  say("held\n");
  const ULONGLONG taken = GetTickCount64();
  std::size_t released = 0;
  while (!input_ended) {
    if (!forever && released < held.size() &&
        GetTickCount64() - taken >= interval * (released + 1)) {
      CloseHandle(held[released]);
      say(std::string("released ") + argv[3 + released] + "\n");
      ++released;
    }
    Sleep(1);
  }
  for (; released < held.size(); ++released) CloseHandle(held[released]);
  watcher.join();
  return 0;
}
