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

#include <string>

#include "bench/floor_io.h"

namespace {

// Each file's bytes composed anew, in strings, whenever they are asked for.
struct ComposedTexts {
  const bench::Event& e;
  void next() {}
  std::string name_record() const { return bench::name_record(e); }
  std::string date_record() const { return bench::date_record(e); }
  std::string name_records() const { return bench::name_records(e.name); }
  std::string path() const { return "event/" + e.name + ".evt"; }
  std::string event_file() const { return bench::event_file(e); }
  std::string list_line() const { return bench::list_line(e); }
  std::string created_line() const { return bench::created_line(e); }
};

}  // namespace

int main(int argc, char** argv) {
  bench::Series series = bench::series_from(argc, argv, "floor");
  const int list = bench::make_opening_files(series.event);
  if (series.events < 1) return 0;
  ComposedTexts texts{series.event};
  bench::write_series(series, list, texts);
  return 0;
}
