// What the floor programs, floor.cc and io_floor.cc, do alike: their system calls, each ending
// the program on a refusal (an opening for writing that never truncates: a replaced file would
// reach the disk at its close on ext4; a whole write; a rewrite in place), the opening steps and
// the series. They differ only in how each file's bytes come about.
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

// The series after the opening steps: the scratch files opened once and rewritten in place,
// each event file one open, one write and one close, a line on the events list and on the
// console: 8 calls per event. `texts` gives each file's bytes for the event, and after each
// step of the series is told to move them on (`next`).
template <typename Texts>
void write_series(Series& series, int list, Texts& texts) {
  const int temp5 = series.events >= 2 ? open_file("temp5.fls") : -1;
  const int temp1 = open_file("temp1.fls");
  const int temp3 = open_file("temp3.fls");
  const int temp2 = open_file("temp2.fls");
  write_all(temp2, texts.name_record(), "temp2.fls");
  ::close(temp2);
  for (long event = 1; event <= series.events; ++event) {
    if (event > 1) {
      step(series);
      texts.next();
      rewrite(temp5, texts.name_record(), "temp5.fls");
    }
    rewrite(temp1, texts.date_record(), "temp1.fls");
    rewrite(temp3, texts.name_records(), "temp3.fls");
    const int event_file = open_file(texts.path().c_str());
    write_all(event_file, texts.event_file(), "event file");
    ::close(event_file);
    write_all(list, texts.list_line(), "events list");
    write_all(STDOUT_FILENO, texts.created_line(), "standard output");
  }
}

}  // namespace bench
