#pragma once

#include <string>
#include <vector>

#include "tests/support/files.h"

namespace quarnell::tests {

// Files may be named as the system names them (backslashes, as MemoryFileSystem keeps them)
// or as on disk ('/', as files_below and Tree give them).

// The event files that the events list names, in order, '/'-separated.
std::vector<std::string> listed_event_files(const Files& files);

// What keeps the records a run left from being whole: a file that ends in a half record, a
// line of the events list that is not a whole list line, a listed event file that is missing
// or not kEventFileRecords records long. A line for each; empty when every record is whole.
// A file as it was before the run (in `before`) is not the run's and is passed over; an
// event file that such a list names is held to all this once the run has written it.
std::string broken_records(const Files& after, const Files& before = {});

// The same, held to what the same run left without a fault (`fault_free`) as well: an event
// file the run wrote is the fault-free one or its beginning, the events list is the
// fault-free one or its beginning, and every event file it names is the fault-free one.
std::string broken_records(const Files& after, const Files& before, const Files& fault_free);

}  // namespace quarnell::tests
