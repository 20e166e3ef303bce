/*
 * Reads /proc to tell whether a process sits in a read of its standard input, and whether this
 * machine shows that at all. waits_for_input takes the call number and first argument from
 * /proc/PID/syscall and matches that descriptor's file to descriptor 0's.
 */
#include "tests/e2e/reads_input.h"

#include <sys/stat.h>
#include <sys/syscall.h>

#include <fstream>
#include <string>

namespace quarnell::tests::e2e {
namespace {

// Device and inode are compared, so a duplicate of descriptor 0 counts too; a path that cannot be
// stat'ed gives false.
bool same_file(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

bool waits_for_input(int pid) {
  const std::string process = "/proc/" + std::to_string(pid);
  std::ifstream calls(process + "/syscall");
  long number = -1;
  std::string first_argument;
  if (!(calls >> number >> first_argument) || number != SYS_read) return false;
  // The argument is printed in hex, so base 16 is needed; strtol's base 16 accepts a leading 0x.
  const std::string descriptor = std::to_string(std::stol(first_argument, nullptr, 16));
  return same_file(process + "/fd/" + descriptor, process + "/fd/0");
}

std::optional<std::string> why_reads_cannot_be_seen() {
  std::ifstream calls("/proc/self/syscall");
  long number = -1;
  if (calls >> number) return std::nullopt;
  return "/proc/PID/syscall cannot be read here (a kernel without it, or ptrace refused)";
}

}  // namespace quarnell::tests::e2e
