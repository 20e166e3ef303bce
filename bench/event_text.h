// The files of one benchmark series, composed in memory exactly as quarnell writes them, for
// the comparison programs (baseline.cc, floor.cc, io_floor.cc); tests/e2e/bench_copy_test.cc
// holds them to the tool's own. The answers are those that bench/run
// types to the tool; only the series itself comes from the command line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// The benchmark's answers: snow melt, evaporation and disaggregation at 2.5 mm/hr, a
// reporting step of 1, no other option, basin gr10k.
constexpr char kSnow = 'y';
constexpr char kEvaporation = 'y';
constexpr char kDisaggregating = 'y';
constexpr double kRate = 2.5;
constexpr int kReportStep = 1;
// Each 'n' answer goes in as one character on its flag record. kDisaggregating also decides
// whether :disaggregate shows kRate or 0.00.
constexpr char kReservoirInflow = 'n';
constexpr char kWetland = 'n';
constexpr char kDiversions = 'n';
constexpr char kLakeEvaporation = 'n';
constexpr char kIce = 'n';
inline const std::string kBasin = "gr10k";

// resize pads with blanks up to exactly width characters and cuts a longer text at width.
inline std::string padded(const std::string& text, std::size_t width) {
  std::string result = text;
  result.resize(width, ' ');
  return result;
}

// The format is applied to one double, e.g. "%5.2f" of 2.5 gives " 2.50".
inline std::string number_field(const char* format, double value) {
  char field[32];
  std::snprintf(field, sizeof field, format, value);
  return field;
}

// The value is right-aligned in at least width columns and a wider number takes more: 744 at width
// 5 gives "  744", 123456 gives "123456".
inline std::string integer_field(int value, int width) {
  char field[32];
  std::snprintf(field, sizeof field, "%*d", width, value);
  return field;
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
inline bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Sums the hours of `months` months from month (1 to 12) of year, crossing into later years. For
// example, 2023, 12, 3 gives Dec 744 + Jan 2024 744 + Feb 2024 696 = 2184.
inline int hours_of_months(int year, int month, int months) {
  // Days of each month times 24, February at 28 days; the leap day's 24 hours are added in the
  // loop.
  static const int kMonthHours[12] = {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};
  int hours = 0;
  for (int step = 0; step < months; ++step) {
    const int month_index = (month - 1 + step) % 12;
    const int month_year = year + (month - 1 + step) / 12;
    hours += kMonthHours[month_index];
    if (month_index == 1 && is_leap_year(month_year)) hours += 24;
  }
  return hours;
}

// The date parts are text exactly as they enter the records: year 4 characters, month, day and
// hour 2 each. hours is the event's length, written to :hoursraindata and :hoursflowdata.
struct Event {
  std::string year, month, day, hour, name;
  int hours;
};

// Every record ends in CR LF, whatever the platform.
inline void line(std::string& out, const std::string& record) {
  out += record;
  out += "\r\n";
}

// Padding the key to 30 columns puts the value at column 31. A longer key would be cut.
inline void keyword(std::string& out, const std::string& key, const std::string& value) {
  line(out, padded(key, 30) + value);
}

// Joined with a backslash, e.g. directory raing, name 20230101 and suffix _rag.tb0 give
// raing\20230101_rag.tb0.
inline void composed(std::string& out, const std::string& key, const std::string& directory,
                     const std::string& name, const std::string& suffix) {
  keyword(out, key, directory + "\\" + name + suffix);
}

// The key is padded to 36 columns with the trailing blanks kept, and nothing follows.
inline void empty_name(std::string& out, const std::string& key) { line(out, padded(key, 36)); }

// The value is "n" and four blanks, five columns like the other flag values.
inline void flag_off(std::string& out, const std::string& key) { keyword(out, key, "n    "); }

// The records come in one fixed order. Reserving 4400 bytes up front lets appends up to that size
// go without reallocating.
inline std::string event_file(const Event& e) {
  const std::string& n = e.name;
  std::string out;
  out.reserve(4400);
  line(out, "#");
  keyword(out, ":filetype", ".evt ");
  keyword(out, ":fileversionno", "9.9  ");
  keyword(out, ":year", e.year);
  keyword(out, ":month", e.month);
  keyword(out, ":day", e.day);
  keyword(out, ":hour", e.hour);
  line(out, "#");
  keyword(out, ":snwflg", std::string(1, kSnow));
  flag_off(out, ":sedflg");
  keyword(out, ":vapflg", std::string(1, kEvaporation));
  keyword(out, ":smrflg", std::string(1, kDisaggregating));
  keyword(out, ":resinflg", std::string(1, kReservoirInflow));
  for (const char* key :
       {":tbcflg", ":resumflg", ":contflg", ":routeflg", ":crseflg", ":kenueflg", ":picflg"}) {
    flag_off(out, key);
  }
  keyword(out, ":wetflg", std::string(1, kWetland));
  for (const char* key : {":modelflg", ":shdflg", ":trcflg", ":frcflg", ":initflg", ":hdrflg",
                          ":grdflg", ":ntrlflg", ":nudgeflg", ":resetflg"}) {
    flag_off(out, key);
  }
  keyword(out, ":divertflg", std::string(1, kDiversions));
  flag_off(out, ":pafflg");
  flag_off(out, ":fliflg");
  keyword(out, ":lakeflg", std::string(1, kLakeEvaporation));
  keyword(out, ":iceflg", std::string(1, kIce));
  line(out, "#");
  keyword(out, ":intsoilmoisture", "0.25 0.25 0.25 0.25 0.25");
  keyword(out, ":rainconvfactor", " 1.00");
  keyword(out, ":eventprecipscalefactor", " 1.00");
  for (const char* key : {":precipscalefactor", ":eventsnowscalefactor", ":snowscalefactor",
                          ":eventtempscalefactor", ":tempscalefactor"}) {
    keyword(out, key, " 0.00");
  }
  // 2.5 in %5.2f gives " 2.50". With kDisaggregating 'n' the field would read " 0.00".
  keyword(out, ":disaggregate", number_field("%5.2f", kDisaggregating == 'y' ? kRate : 0.0));
  line(out, "#");
  // Both hour records carry the same e.hours, e.g. 744 as "  744".
  keyword(out, ":hoursraindata", integer_field(e.hours, 5));
  keyword(out, ":hoursflowdata", integer_field(e.hours, 5));
  keyword(out, ":deltat_report", integer_field(kReportStep, 5));
  line(out, "#");
  // The path is padded to 30 inside the value, so these records run to column 60.
  keyword(out, ":basinfilename", padded("basin\\" + kBasin + "_shd.r2c", 30));
  keyword(out, ":parfilename", padded("basin\\" + kBasin + "_par.csv", 30));
  keyword(out, ":channelparfile", padded("basin\\" + kBasin + "_ch_par.r2c", 30));
  keyword(out, ":pointdatalocations", padded("basin\\" + kBasin + ".pdl", 30));
  keyword(out, ":snowcoverdepletioncurve", padded("basin\\" + kBasin + ".sdc", 30));
  keyword(out, ":waterqualitydatafile", padded("basin\\" + kBasin + ".wqd", 30));
  line(out, "# station climate data");
  composed(out, ":pointsoilmoisture", "moist", n, "_psm.pt2");
  composed(out, ":pointprecip", "raing", n, "_rag.tb0");
  composed(out, ":pointtemps", "tempg", n, "_tag.tb0");
  empty_name(out, ":pointnetradiation");
  composed(out, ":pointhumidity", "humid", n, "_hum.tb0");
  composed(out, ":pointwindspd", "winds", n, "_spd.tb0");
  composed(out, ":pointwinddir", "winds", n, "_dir.tb0");
  empty_name(out, ":pointlongwave");
  empty_name(out, ":pointshortwave");
  empty_name(out, ":pointatmpressure");
  composed(out, ":pointsnow", "snowg", n, "_snw.tb0");
  composed(out, ":pointdrain", "drain", n, "_drn.tb0");
  composed(out, ":pointdsnow", "dsnow", n, "_dsn.tb0");
  line(out, "# hydrometric station data");
  composed(out, ":streamflowdatafile", "strfw", n, "_str.tb0");
  composed(out, ":reservoirreleasefile", "resrl", n, "_rel.tb0");
  composed(out, ":reservoirinflowfile", "resrl", n, "_rin.tb0");
  composed(out, ":diversionflowfile", "diver", n, "_div.tb0");
  composed(out, ":snowcoursefile", "snow1", n, "_crs.pt2");
  composed(out, ":initlakelevel", "level", n, "_ill.pt2");
  composed(out, ":observedlakelevel", "level", n, "_lvl.tb0");
  line(out, "");
  line(out, "# gridded data");
  composed(out, ":radarfile", "raduc", n, ".rad");
  composed(out, ":rawradarfile", "radar", n, ".scn");
  composed(out, ":clutterfile", "radar", n, ".clt");
  composed(out, ":griddedinitsnowweq", "snow1", n, "_swe.r2c");
  composed(out, ":griddedinitsoilmoisture", "moist", n, "_gsm.r2c");
  empty_name(out, ":griddedinitlzs");
  composed(out, ":griddedrainfile", "radcl", n, "_met.r2c");
  empty_name(out, ":griddedsnowfile");
  composed(out, ":griddedtemperaturefile", "tempr", n, "_tem.r2c");
  composed(out, ":griddeddailydifference", "tempr", n, "_dif.r2c");
  empty_name(out, ":griddednetradiation");
  composed(out, ":griddedhumidity", "humid", n, "_hum.r2c");
  composed(out, ":griddedwindspd", "winds", n, "_spd.r2c");
  composed(out, ":griddedwinddir", "winds", n, "_dir.r2c");
  empty_name(out, ":griddedlongwave");
  empty_name(out, ":griddedshortwave");
  empty_name(out, ":griddedatmpressure");
  composed(out, ":griddedsnow", "snowg", n, "_snw.r2c");
  composed(out, ":griddeddrain", "drain", n, "_drn.r2c");
  composed(out, ":griddeddsnow", "dsnow", n, "_dsn.r2c");
  composed(out, ":griddedrunoff", "runof", n, "_rff.r2c");
  composed(out, ":griddedrecharge", "rchrg", n, "_rch.r2c");
  composed(out, ":griddedleakage", "lkage", n, "_lkg.r2c");
  line(out, "#");
  keyword(out, ":noeventstofollow", "    00");
  line(out, "#");
  line(out, "eof");
  return out;
}

// The 24 composed names of the last event, as the tool leaves them in temp3.fls.
inline std::string name_records(const std::string& name) {
  std::string out;
  for (const char* suffix :
       {"_shd.r2c", "_par.csv", "_ch_par.r2c", ".pdl", ".sdc", ".wqd", "_diff.r2c"}) {
    line(out, "basin\\" + kBasin + padded(suffix, 11));
  }
  for (const char* record :
       {"raing\\#.rag", "strfw\\#.str", "resrl\\#.rel", "snow1\\#_crs.pt2", "raduc\\#.rad",
        "radcl\\#_met.r2c", "radar\\#.scn", "raduc\\#.clt", "", "tempr\\#.tag", "tempr\\#_tem.r2c",
        "strfw\\#.gwt", "tempr\\#.tmx", "snowg\\#.dsn"}) {
    std::string text = record;
    if (text.empty()) {
      // The empty template stands for the basin name followed by 11 blanks.
      text = "basin\\" + kBasin + std::string(11, ' ');
    } else {
      // Each non-empty template holds one #, which is replaced by the whole name.
      text.replace(text.find('#'), 1, name);
    }
    line(out, text);
  }
  line(out, std::string(16, ' '));
  line(out, "event\\event.evt");
  line(out, "event\\" + name + ".evt");
  return out;
}

// The series from the command line: EVENTS MONTHS_PER_EVENT "yyyy mm dd hh".
struct Series {
  long events;
  int months;
  Event event;  // the current event: the first until `step` is called
  int year;
  int month;
};

inline Series series_from(int argc, char** argv, const char* program) {
  // Only the length 13 is checked. The parts are then taken at offsets 0, 5, 8 and 11 without
  // checking separators or digits, and atol/atoi give 0 for text that is not a number.
  if (argc != 4 || std::string(argv[3]).size() != 13) {
    std::fprintf(stderr, "usage: %s EVENTS MONTHS_PER_EVENT \"yyyy mm dd hh\"\n", program);
    std::exit(2);
  }
  const std::string start = argv[3];
  Series series{
      std::atol(argv[1]), std::atoi(argv[2]),
      Event{start.substr(0, 4), start.substr(5, 2), start.substr(8, 2), start.substr(11, 2), "", 0},
      0, 0};
  Event& e = series.event;
  // "2023 01 15 06" gives year "2023", month "01", day "15", hour "06" and name "20230115".
  e.name = e.year + e.month + e.day;
  series.year = std::atoi(e.year.c_str());
  series.month = std::atoi(e.month.c_str());
  // Whole months are counted from the start month, and the start day is not used; a series
  // starting on the 15th still counts full months.
  e.hours = hours_of_months(series.year, series.month, series.months);
  return series;
}

// To the next event of the series.
inline void step(Series& series) {
  // With one month per event the month wraps from 12 to 1 and the year goes up. Any other months
  // value advances one year and keeps the month, e.g. 2023-05 becomes 2024-05.
  if (series.months == 1) {
    series.month = series.month % 12 + 1;
    if (series.month == 1) ++series.year;
  } else {
    ++series.year;
  }
  char name[16];
  // The day is always 01 and the hour stays as given. %4d pads a year below 1000 with blanks, and
  // the year 10000 gives a 9-character name, which still fits the 16-byte buffer.
  std::snprintf(name, sizeof name, "%4d%02d01", series.year, series.month);
  Event& e = series.event;
  e.name = name;
  // year and month are read back out of the name, so they carry the same zero padding as in it.
  e.year = e.name.substr(0, 4);
  e.month = e.name.substr(4, 2);
  e.day = "01";
  e.hours = hours_of_months(series.year, series.month, series.months);
}

// The name followed by the hour, e.g. "2023011506\r\n".
inline std::string first_name_record(const Event& e) { return e.name + e.hour + "\r\n"; }
inline std::string date_record(const Event& e) {
  return e.year + " " + e.month + " " + e.day + " " + e.hour + "\r\n";
}
inline std::string name_record(const Event& e) { return e.name + "\r\n"; }
// A blank, the path padded to 72 columns and CR LF make 75 bytes for every line. baseline reserves
// events times this size.
inline std::string list_line(const Event& e) {
  return " " + padded("event\\" + e.name + ".evt", 72) + "\r\n";
}
// 1 + 60 + 11 + 2 gives 74 bytes per console line.
inline std::string created_line(const Event& e) {
  return " " + padded("event\\" + e.name + ".evt", 60) + "... created\r\n";
}

}  // namespace bench
