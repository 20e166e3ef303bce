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

#include "bench/floor_io.h"

int main(int argc, char** argv) {
  bench::Series series = bench::series_from(argc, argv, "floor");
  const bench::Event& e = series.event;

  const int list = bench::make_opening_files(e);
  if (series.events < 1) return 0;

  const int temp5 = series.events >= 2 ? bench::open_file("temp5.fls") : -1;
  const int temp1 = bench::open_file("temp1.fls");
  const int temp3 = bench::open_file("temp3.fls");
  int temp2 = bench::open_file("temp2.fls");
  bench::write_all(temp2, bench::name_record(e), "temp2.fls");
  ::close(temp2);
  for (long event = 1; event <= series.events; ++event) {
    if (event > 1) {
      bench::step(series);
      bench::rewrite(temp5, bench::name_record(e), "temp5.fls");
    }
    bench::rewrite(temp1, bench::date_record(e), "temp1.fls");
    bench::rewrite(temp3, bench::name_records(e.name), "temp3.fls");
    const int event_file = bench::open_file(("event/" + e.name + ".evt").c_str());
    bench::write_all(event_file, bench::event_file(e), "event file");
    ::close(event_file);
    bench::write_all(list, bench::list_line(e), "events list");
    bench::write_all(STDOUT_FILENO, bench::created_line(e), "standard output");
  }
  return 0;
}
