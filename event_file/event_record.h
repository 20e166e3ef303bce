#pragma once

#include <cstdint>
#include <string_view>

#include "event_file/record_table.h"
#include "run_records/name_slots.h"
#include "run_records/run_settings.h"
#include "text_io/records.h"

namespace quarnell {

// The values of one event that its records carry.
struct EventValues {
  std::string_view YY1;
  std::string_view MM1;
  std::string_view DD1;
  std::string_view HH1;
  std::string_view EVTNAME;
  std::int32_t EVTHOURS;
  const RunSettings& settings;
  const NameList& names;
};

// Composes the record of the row in place in the sink. A date text or event name shorter than
// its declared length stops the run here, in the middle of the record, which then leaves no
// part of it in the sink.
void put_event_record(RecordSink& sink, const RecordRow& row, const EventValues& values);

// Whether the number records show the disaggregation rate and the reporting time step, rather
// than the asterisks of a value too wide for their columns.
bool event_file_shows_rate(float disaggregate);
bool event_file_shows_step(std::int32_t deltat_report);

}  // namespace quarnell
