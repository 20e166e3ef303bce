// The floor for one series: the fewest system calls that leave quarnell's files while keeping
// each file current at the end of every event, as the tool does. The scratch files stay open
// and are rewritten in place with one pwrite each per event (their records keep their length
// through a series); each event file is one open, one write and one close; the events list
// and the console get one line each per event. About 8 calls per event. A fresh working
// directory is assumed: nothing is cut, and no file is opened with O_TRUNC, which on ext4
// pushes a replaced file to the disk at its close.
//
//   floor EVENTS MONTHS_PER_EVENT "yyyy mm dd hh"
//
// Run in a working directory with an `event` folder.

#include <fcntl.h>
#include <unistd.h>

#include "bench/event_text.h"

namespace {

int open_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0666);
  if (fd < 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  return fd;
}

void check(bool done, const char* what) {
  if (done) return;
  std::perror(what);
  std::exit(1);
}

void write_all(int fd, const std::string& bytes, const char* what) {
  check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), what);
}

void rewrite(int fd, const std::string& bytes, const char* what) {
  check(::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()), what);
}

}  // namespace

int main(int argc, char** argv) {
  bench::Series series = bench::series_from(argc, argv, "floor");
  const bench::Event& e = series.event;

  ::close(open_file("evt_info.txt"));
  const int list = open_file("event/events_to_follow.txt");
  int temp0 = open_file("temp0.fls");
  write_all(temp0, bench::first_name_record(e), "temp0.fls");
  ::close(temp0);
  if (series.events < 1) return 0;

  const int temp5 = series.events >= 2 ? open_file("temp5.fls") : -1;
  const int temp1 = open_file("temp1.fls");
  const int temp3 = open_file("temp3.fls");
  int temp2 = open_file("temp2.fls");
  write_all(temp2, bench::name_record(e), "temp2.fls");
  ::close(temp2);
  for (long event = 1; event <= series.events; ++event) {
    if (event > 1) {
      bench::step(series);
      rewrite(temp5, bench::name_record(e), "temp5.fls");
    }
    rewrite(temp1, bench::date_record(e), "temp1.fls");
    rewrite(temp3, bench::name_records(e.name), "temp3.fls");
    const int event_file = open_file("event/" + e.name + ".evt");
    write_all(event_file, bench::event_file(e), "event file");
    ::close(event_file);
    write_all(list, bench::list_line(e), "events list");
    write_all(STDOUT_FILENO, bench::created_line(e), "standard output");
  }
  return 0;
}
