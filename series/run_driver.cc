#include "series/run_driver.h"

#include <new>

#include "event_file/write_event.h"
#include "series/calendar.h"
#include "series/dialogue.h"
#include "series/driver_texts.h"
#include "series/name_list.h"
#include "text_io/buffered_console.h"
#include "text_io/ending.h"
#include "text_io/free_line.h"

namespace quarnell {
namespace {

NameList obtain_name_list() {
  try {
    return NameList();
  } catch (const std::bad_alloc&) {
    abort_run("**Allocation failed for area12 in eventsa l86**");
  }
}

[[noreturn]] void run_series(ComposingConsole& console, TextFiles& files) {
  NameList names = obtain_name_list();
  RunSettings settings;
  SeriesCursor cursor;
  StandardOutput out(console);

  put_opening(console);
  // Opened, never written: an existing file keeps its content.
  files.open(Channel::kEvtInfo, "evt_info.txt", OnOpenFailure::kEndRun);
  put_opening_warnings(console);

  ask_opening_questions(console, settings);
  split_start_text(settings, cursor);
  open_events_list(files);
  name_first_event(files, cursor);

  const std::int32_t event_total = settings.event_count;
  // Every event is named after the start's date; a run that makes none does not need one.
  if (event_total >= 1) refuse_start_that_is_not_a_date(console, settings);
  for (std::int64_t event = 1; event <= event_total; ++event) {
    // The first event alone asks the model questions and shows the warning block, and its
    // date is the one typed: the later ones step on from it.
    const bool first_event = event == 1;
    if (!first_event) step_to_next_event(files, settings, cursor);
    hours_in_event(console, settings, cursor);
    record_event_date(files, first_event, cursor);
    if (first_event) ask_first_event_questions(console, settings);
    compose_event_names(files, settings.BSNME, cursor.EVTNAME, names);
    if (first_event) show_warning_block(console);
    slot(names, 99) = names.FLN1;
    write_event({files, console, settings, names}, cursor.YY1, cursor.MM1, cursor.DD1, cursor.HH1,
                cursor.EVTNAME, cursor.EVTHOURS);
    put_free_line(out, {std::string_view(slot(names, 99)).substr(0, 60), "... created"});
    list_event_file(files, names);
    // The event's files and lines reach the operating system together; an interrupt that came
    // while it was made ends the run here, with the event whole.
    console.settle();
  }
  close_events_list(files);
  put_closing(console);
  end_run("Normal ending");
}

}  // namespace

int run_quarnell(Console& system_console, FileSystem& file_system) {
  // The scratch files that every event opens again keep one handle each for the run: other
  // programs (scanners, indexers, sync clients) find fewer moments to hold them, and a
  // network share is asked fewer times.
  TextFiles files(file_system, {"temp1.fls", "temp3.fls", "temp5.fls"});
  BufferedConsole console(system_console, files);
  // Every run that no interrupt stops ends through RunEnded.
  std::optional<RunEnded> ending = ending_of([&] { run_series(console, files); });
  // What the run wrote reaches the operating system before its ending is told. A failure on
  // the way is told after it, and replaces a normal ending, which would hide the loss.
  FirstEnding closing;
  closing.take([&] { files.close_all(); });
  closing.take([&] { console.hand_over_output(); });
  std::optional<RunEnded> lost = closing.first();
  if (lost && ending->status() == 0) {
    ending = lost;
    lost.reset();
  }
  // Every file is closed: an interrupt that came on the way (one that cut a wait for a held
  // file short, say) ends the run here with its own line, in place of this ending.
  system_console.settle();
  system_console.write_err(std::string(ending->what()) + "\r\n");
  if (lost) system_console.write_err(std::string(lost->what()) + "\r\n");
  return ending->status();
}

}  // namespace quarnell
