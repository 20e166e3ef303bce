// The cost of the I/O alone for one series: the same system calls as floor.cc, but every
// file's bytes are composed once, before the series, and per event only the fields that vary
// are patched in place (the event's name, year, month and hours), so that almost all the time
// left is the operating system's.
//
//   io_floor EVENTS MONTHS_PER_EVENT "yyyy mm dd hh"
//
// Run in a working directory with an `event` folder.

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

// Each file's bytes composed once, for the first event, and patched for each next one.
class PatchedTexts {
 public:
  explicit PatchedTexts(const bench::Event& e)
      : e_(e),
        name_record_(patched(bench::name_record(e), e)),
        date_record_(patched(bench::date_record(e), e)),
        name_records_(patched(bench::name_records(e.name), e)),
        path_(patched("event/" + e.name + ".evt", e)),
        event_file_(patched_event_file(e)),
        list_line_(patched(bench::list_line(e), e)),
        created_line_(patched(bench::created_line(e), e)) {
    date_record_.year = 0;
    date_record_.month = 5;
  }

  void next() {
    for (Patched* file : {&name_record_, &date_record_, &name_records_, &path_, &event_file_,
                          &list_line_, &created_line_}) {
      patch(*file, e_);
    }
  }
  const std::string& name_record() const { return name_record_.bytes; }
  const std::string& date_record() const { return date_record_.bytes; }
  const std::string& name_records() const { return name_records_.bytes; }
  const std::string& path() const { return path_.bytes; }
  const std::string& event_file() const { return event_file_.bytes; }
  const std::string& list_line() const { return list_line_.bytes; }
  const std::string& created_line() const { return created_line_.bytes; }

 private:
  const bench::Event& e_;
  Patched name_record_, date_record_, name_records_, path_, event_file_, list_line_, created_line_;
};

}  // namespace

int main(int argc, char** argv) {
  bench::Series series = bench::series_from(argc, argv, "io_floor");
  const int list = bench::make_opening_files(series.event);
  if (series.events < 1) return 0;
  PatchedTexts texts(series.event);
  bench::write_series(series, list, texts);
  return 0;
}
