/*
 * Composes one event's data-file names by writing fixed-width records to the scratch file
 * temp3.fls and reading them back. The records go in a fixed order: seven basin records, eight
 * event records, a basin record with a blank suffix, five event records, a blank record,
 * event\event.evt and the event's own .evt path. They are then read back into name slots 1 to 23
 * and FLN1. The same code keeps event\events_to_follow.txt, which gets one line for each event
 * file written.
 */
#include "series/name_list.h"

#include <array>
#include <string_view>

#include "text_io/fixed_read.h"
#include "text_io/fixed_record.h"
#include "text_io/free_line.h"

namespace quarnell {
namespace {

constexpr std::string_view kBasinPrefix = "basin\\";
// Every entry of EXT and kNoSuffix is exactly this wide, so each basin record ends in an 11-column
// suffix field.
constexpr int kSuffixWidth = 11;
// Only the first 30 columns of each record are read back.
constexpr int kReadColumns = 30;
// 7 basin + 8 event + 1 blank-suffix basin + 5 event + 1 blank + 1 event.evt = 23 records, one per
// slot; the 24th record goes to FLN1 instead.
constexpr std::size_t kComposedSlots = 23;

// Suffixes of the basin files, records 1 to 7, each filled with blanks to 11 characters.
constexpr std::array<std::string_view, 7> EXT = {"_shd.r2c   ", "_par.csv   ", "_ch_par.r2c",
                                                 ".pdl       ", ".sdc       ", ".wqd       ",
                                                 "_diff.r2c  "};
// Record 16 is a basin record whose suffix was never filled in.
constexpr std::string_view kNoSuffix = "           ";

struct EventFileName {
  std::string_view directory;
  std::string_view suffix;
};

// Records 8 to 15 and 17 to 21; record 16 is a basin record with no suffix.
constexpr std::array<EventFileName, 8> kBeforeRecord16 = {{{"raing\\", ".rag"},
                                                           {"strfw\\", ".str"},
                                                           {"resrl\\", ".rel"},
                                                           {"snow1\\", "_crs.pt2"},
                                                           {"raduc\\", ".rad"},
                                                           {"radcl\\", "_met.r2c"},
                                                           {"radar\\", ".scn"},
                                                           {"raduc\\", ".clt"}}};
constexpr std::array<EventFileName, 5> kAfterRecord16 = {{{"tempr\\", ".tag"},
                                                          {"tempr\\", "_tem.r2c"},
                                                          {"strfw\\", ".gwt"},
                                                          {"tempr\\", ".tmx"},
                                                          {"snowg\\", ".dsn"}}};

// The columns of the basin name before its first blank, but at least one.
std::string_view name_field(const std::string& BSNME) {
  // "ab cd" gives "ab". A name that begins with a blank has length 0 here, and the substr then
  // keeps one column, the blank itself.
  const std::size_t used = BSNME.find(' ');
  const std::size_t length = used == std::string::npos ? BSNME.size() : used;
  return std::string_view(BSNME).substr(0, length == 0 ? 1 : length);
}

void put_basin_record(TextFile& temp3, std::string_view name, std::string_view suffix) {
  // The field is exactly as wide as the name, so no blanks come between the name and the suffix:
  // gr10k gives basin\gr10k_shd.r2c followed by three blanks.
  const int width = static_cast<int>(name.size());
  put_fixed_record(temp3, {literal(kBasinPrefix), text_field(width), text_field(kSuffixWidth)},
                   {name, suffix});
}

void put_event_records(TextFile& temp3, const std::string& EVTNAME, const EventFileName* first,
                       const EventFileName* last) {
  for (const EventFileName* file = first; file != last; ++file) {
    put_fixed_record(temp3, {literal(file->directory), text_field(8), literal(file->suffix)},
                     {EVTNAME});
  }
}

}  // namespace

void compose_event_names(TextFiles& files, const std::string& BSNME, const std::string& EVTNAME,
                         NameList& names) {
  // A scratch file that cannot be opened ends the run.
  files.open(Channel::kScratch, "temp3.fls", OnOpenFailure::kEndRun);
  TextFile& temp3 = files.on(Channel::kScratch);
  const std::string_view name = name_field(BSNME);
  for (const std::string_view suffix : EXT) put_basin_record(temp3, name, suffix);
  put_event_records(temp3, EVTNAME, kBeforeRecord16.begin(), kBeforeRecord16.end());
  // This is the 16th record, and its place matters: slot 16 must hold a basin name, so it comes
  // between the two event lists.
  put_basin_record(temp3, name, kNoSuffix);
  put_event_records(temp3, EVTNAME, kAfterRecord16.begin(), kAfterRecord16.end());
  put_fixed_record(temp3, {literal("                ")}, {});
  put_fixed_record(temp3, {literal("event\\event.evt")}, {});
  put_fixed_record(temp3, {literal("event\\"), text_field(8), literal(".evt")}, {EVTNAME});

  // The records just written are read back from the start of the file.
  temp3.rewind();
  std::array<FixedTarget, kComposedSlots> targets;
  for (std::size_t number = 1; number <= kComposedSlots; ++number) {
    // Slot n receives record n.
    targets[number - 1] = TextTarget{&slot(names, number), kNameLength};
  }
  // The one-field format serves each of the 23 targets in turn, so each record fills one slot.
  get_fixed_record(temp3, {text_field(kReadColumns)}, targets);
  // The 24th record, the event's own path, becomes FLN1. The run driver copies it to slot 99 and
  // lists it in the events list.
  get_fixed_record(temp3, {text_field(kReadColumns)}, {TextTarget{&names.FLN1, kNameLength}});
  // Closed after each event, so the next event writes its records afresh.
  files.close(Channel::kScratch);
}

void open_events_list(TextFiles& files) {
  // Unlike temp3.fls, a failure to open this file does not end the run.
  files.open(Channel::kEventsList, "event\\events_to_follow.txt", OnOpenFailure::kReturnStatus);
}

void list_event_file(TextFiles& files, const NameList& names) {
  // At most the first 72 characters of the event's path are written.
  put_free_line(files.on(Channel::kEventsList), {std::string_view(names.FLN1).substr(0, 72)});
}

void close_events_list(TextFiles& files) { files.close(Channel::kEventsList); }

}  // namespace quarnell
