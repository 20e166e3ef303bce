#pragma once

#include <string>

#include "run_records/name_slots.h"
#include "text_io/text_files.h"

namespace quarnell {

// The data-file names of the event and its event-file path, through temp3.fls.
void compose_event_names(TextFiles& files, const std::string& BSNME, const std::string& EVTNAME,
                         NameList& names);

// event\events_to_follow.txt: one line per event file written, the path padded to 72.
void open_events_list(TextFiles& files);
void list_event_file(TextFiles& files, const NameList& names);
void close_events_list(TextFiles& files);

}  // namespace quarnell
