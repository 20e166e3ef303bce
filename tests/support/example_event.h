#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "event_file/event_record.h"
#include "run_records/name_slots.h"
#include "run_records/run_settings.h"
#include "tests/support/documented_names.h"
#include "tests/support/event_records.h"
#include "tests/support/memory_records.h"

namespace quarnell::tests {

// The state of the documented example event: 2015 01 01 00, one month, snow melt and
// evaporation yes, a reporting step of 1, basin gr10k, the event file event\20150101.evt.
struct ExampleEvent {
  ExampleEvent() {
    settings.snwflg = 'y';
    settings.vapflg = 'y';
    for (char RunSettings::*flag :
         {&RunSettings::smrflg, &RunSettings::resinflg, &RunSettings::wetflg,
          &RunSettings::divertflg, &RunSettings::lakeflg, &RunSettings::iceflg}) {
      settings.*flag = 'n';
    }
    settings.deltat_report = 1;
    // The basin files, as the first six records of temp3.fls name them.
    for (std::size_t number = 1; number <= 6; ++number) {
      slot(names, number) = padded(documented_temp3_records()[number - 1], kNameLength);
    }
    slot(names, 99) = padded("event\\20150101.evt", kNameLength);
  }

  EventValues values() const { return {YY1, MM1, DD1, HH1, EVTNAME, EVTHOURS, settings, names}; }
  // Record `number` (from 1) of the event file.
  std::string record(std::size_t number) const {
    MemoryRecords records;
    put_event_record(records, kEventFileTable[number - 1], values());
    return records.written.at(0);
  }
  // The record of the keyword (its first one, for a comment such as "#").
  std::string record(std::string_view keyword) const { return record(number_of(keyword)); }
  // The number (from 1) of the first record of the keyword.
  static std::size_t number_of(std::string_view keyword) {
    for (std::size_t number = 1; number <= kEventFileTable.size(); ++number) {
      if (keyword_of(kEventFileTable[number - 1].keyword) == keyword) return number;
    }
    throw std::invalid_argument("no event-file record has the keyword " + std::string(keyword));
  }

  std::string YY1 = "2015";
  std::string MM1 = "01";
  std::string DD1 = "01";
  std::string HH1 = "00";
  std::string EVTNAME = "20150101";
  std::int32_t EVTHOURS = 744;
  RunSettings settings;
  NameList names;
};

}  // namespace quarnell::tests
