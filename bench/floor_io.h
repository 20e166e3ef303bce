// What the floor programs, floor.cc and io_floor.cc, do alike: their system calls, each ending
// the program on a refusal (an opening for writing that never truncates: a replaced file would
// reach the disk at its close on ext4; a whole write; a rewrite in place), and the opening steps.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/event_text.h"

namespace bench {

inline void check(bool done, const char* what) {
  if (done) return;
  std::perror(what);
  std::exit(1);
}

inline int open_file(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT, 0666);
  check(fd >= 0, path);
  return fd;
}

inline void write_all(int fd, const std::string& bytes, const char* what) {
  check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), what);
}

inline void rewrite(int fd, const std::string& bytes, const char* what) {
  check(::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()), what);
}

// The opening steps of a run, as the tool makes them: evt_info.txt made and kept, the events
// list opened (its descriptor is returned), temp0.fls written with the first event's name.
inline int make_opening_files(const Event& first) {
  ::close(open_file("evt_info.txt"));
  const int list = open_file("event/events_to_follow.txt");
  const int temp0 = open_file("temp0.fls");
  write_all(temp0, first_name_record(first), "temp0.fls");
  ::close(temp0);
  return list;
}

}  // namespace bench
