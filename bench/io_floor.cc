// The cost of the I/O alone for one series: the same system calls as floor.cc, but every
// file's bytes are composed once, before the series, and per event only the fields that vary
// are patched in place (the event's name, year, month and hours), so that almost all the time
// left is the operating system's.
//
//   io_floor EVENTS MONTHS_PER_EVENT "yyyy mm dd hh"
//
// Run in a working directory with an `event` folder.

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "bench/floor_io.h"

namespace {

// The bytes of a file and the places in them of the fields that vary from event to event.
struct Patched {
  std::string bytes;
  std::vector<std::size_t> names;  // of the event's name, 8 characters
  std::size_t year = std::string::npos;
  std::size_t month = std::string::npos;
  std::vector<std::size_t> hours;  // of the hours, 5 columns
};

std::vector<std::size_t> places_of(const std::string& bytes, const std::string& text) {
  std::vector<std::size_t> places;
  for (std::size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) {
    places.push_back(at);
  }
  return places;
}

// The place of the value of a keyword's record (column 31).
std::size_t value_of(const std::string& bytes, const char* keyword) {
  return bytes.find(std::string("\n") + keyword) + 1 + 30;
}

Patched patched(std::string bytes, const bench::Event& e) {
  Patched file;
  file.bytes = std::move(bytes);
  file.names = places_of(file.bytes, e.name);
  return file;
}

Patched patched_event_file(const bench::Event& e) {
  Patched file = patched(bench::event_file(e), e);
  file.year = value_of(file.bytes, ":year");
  file.month = value_of(file.bytes, ":month");
  file.hours = {value_of(file.bytes, ":hoursraindata"), value_of(file.bytes, ":hoursflowdata")};
  return file;
}

void patch(Patched& file, const bench::Event& e) {
  for (const std::size_t at : file.names) std::memcpy(&file.bytes[at], e.name.data(), 8);
  if (file.year != std::string::npos) std::memcpy(&file.bytes[file.year], e.year.data(), 4);
  if (file.month != std::string::npos) std::memcpy(&file.bytes[file.month], e.month.data(), 2);
  char hours[6];
  std::snprintf(hours, sizeof hours, "%5d", e.hours);
  for (const std::size_t at : file.hours) std::memcpy(&file.bytes[at], hours, 5);
}

}  // namespace

int main(int argc, char** argv) {
  bench::Series series = bench::series_from(argc, argv, "io_floor");
  const bench::Event& e = series.event;

  const int list = bench::make_opening_files(e);
  if (series.events < 1) return 0;

  Patched name_record = patched(bench::name_record(e), e);
  Patched date_record = patched(bench::date_record(e), e);
  date_record.year = 0;
  date_record.month = 5;
  Patched name_records = patched(bench::name_records(e.name), e);
  Patched event_file = patched_event_file(e);
  Patched list_line = patched(bench::list_line(e), e);
  Patched created_line = patched(bench::created_line(e), e);
  Patched path = patched("event/" + e.name + ".evt", e);

  const int temp5 = series.events >= 2 ? bench::open_file("temp5.fls") : -1;
  const int temp1 = bench::open_file("temp1.fls");
  const int temp3 = bench::open_file("temp3.fls");
  int temp2 = bench::open_file("temp2.fls");
  bench::write_all(temp2, name_record.bytes, "temp2.fls");
  ::close(temp2);
  for (long event = 1; event <= series.events; ++event) {
    if (event > 1) {
      bench::step(series);
      for (Patched* file : {&name_record, &date_record, &name_records, &event_file, &list_line,
                            &created_line, &path}) {
        patch(*file, e);
      }
      bench::rewrite(temp5, name_record.bytes, "temp5.fls");
    }
    bench::rewrite(temp1, date_record.bytes, "temp1.fls");
    bench::rewrite(temp3, name_records.bytes, "temp3.fls");
    const int event_fd = bench::open_file(path.bytes.c_str());
    bench::write_all(event_fd, event_file.bytes, "event file");
    ::close(event_fd);
    bench::write_all(list, list_line.bytes, "events list");
    bench::write_all(STDOUT_FILENO, created_line.bytes, "standard output");
  }
  return 0;
}
