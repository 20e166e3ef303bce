// The least work that leaves quarnell's files for one series: every file is composed in
// memory and reaches the operating system with a single write, the events list and the
// scratch files only once, with their final content.
//
//   baseline EVENTS MONTHS_PER_EVENT "yyyy mm dd hh"
//
// Run in a working directory with an `event` folder.

#include <fcntl.h>
#include <unistd.h>

#include "bench/event_text.h"

namespace {

void write_file(const std::string& path, const std::string& content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 ||
      ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
    std::perror(path.c_str());
    std::exit(1);
  }
  ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  bench::Series series = bench::series_from(argc, argv, "baseline");
  const bench::Event& e = series.event;

  ::close(::open("evt_info.txt", O_WRONLY | O_CREAT, 0666));  // kept as it is when present
  write_file("temp0.fls", bench::first_name_record(e));
  write_file("temp2.fls", bench::name_record(e));

  std::string list;
  list.reserve(static_cast<std::size_t>(series.events) * bench::list_line(e).size());
  for (long event = 1; event <= series.events; ++event) {
    if (event > 1) bench::step(series);
    write_file("event/" + e.name + ".evt", bench::event_file(e));
    list += bench::list_line(e);
  }
  write_file("event/events_to_follow.txt", list);
  if (series.events >= 1) {
    write_file("temp1.fls", bench::date_record(e));
    write_file("temp3.fls", bench::name_records(e.name));
  }
  if (series.events >= 2) write_file("temp5.fls", bench::name_record(e));
  return 0;
}
