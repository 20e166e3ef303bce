/*
 * Checks the files a run left for broken records. Both name forms are first turned into '/' paths,
 * and only files the run wrote, new or changed from before, are judged: for a trailing half record
 * and, against a fault-free run, for being its beginning. The events list is then read line by
 * line; each line must equal list_line of its path, and each listed file must exist with
 * kEventFileRecords records and, given a fault-free run, match it exactly. Each fault found adds
 * one line to the returned text.
 */
#include "tests/support/whole_records.h"

#include <sstream>

#include "event_file/record_table.h"
#include "tests/support/event_records.h"

namespace quarnell::tests {
namespace {

constexpr char kList[] = "event/events_to_follow.txt";

Files named_on_disk(const Files& files) {
  Files named;
  for (const auto& [path, bytes] : files) named[slashed(path)] = bytes;
  return named;
}

// The path of a list line: its leading blank and its padding off.
std::string listed_path(const std::string& line) {
  // Takes from index 1 up to the last non-blank: " abc  " gives "abc", and an empty line gives "".
  return line.empty() ? "" : line.substr(1, line.find_last_not_of(' '));
}

std::string broken(const Files& given_after, const Files& given_before,
                   const Files* given_fault_free) {
  const Files after = named_on_disk(given_after);
  const Files before = named_on_disk(given_before);
  const Files fault_free = given_fault_free ? named_on_disk(*given_fault_free) : Files();
  const auto written = [&](const std::string& path) {
    const auto old = before.find(path);
    // Only paths taken from after reach this lambda, so at() finds them.
    return old == before.end() || old->second != after.at(path);
  };
  std::ostringstream broken;
  for (const auto& [path, bytes] : after) {
    if (!written(path)) continue;
    if (!bytes.empty() && !ends_with(bytes, "\r\n")) {
      broken << path << " ends in a half record: ..."
             << bytes.substr(bytes.size() < 40 ? 0 : bytes.size() - 40) << "\n";
    }
    if (given_fault_free && is_event_file(path) &&
        (fault_free.count(path) == 0 || !begins_with(fault_free.at(path), bytes))) {
      broken << path << " is neither the fault-free one nor its beginning\n";
    }
  }
  if (after.count(kList) == 0) return broken.str();
  // A list as it was before the run is not the run's, but an event file it names that the run
  // has written must still be whole.
  const bool list_written = written(kList);
  const std::string& list = after.at(kList);
  if (list_written && given_fault_free &&
      (fault_free.count(kList) == 0 || !begins_with(fault_free.at(kList), list))) {
    broken << kList << " is neither the fault-free one nor its beginning\n";
  }
  for (const std::string& line : records_of(list)) {
    const std::string path = listed_path(line);
    const auto file = after.find(slashed(path));
    // Lines of a list the run did not write are checked only for event files that this run wrote.
    if (!list_written && (file == after.end() || !written(file->first))) continue;
    // A blank and the path padded to its columns: every whole line is as long as an empty one.
    const std::string whole = list_line(path);
    if (line + "\r\n" != whole || whole.size() != list_line("").size()) {
      broken << kList << " holds a line \"" << line << "\"\n";
    }
    if (file == after.end()) {
      broken << path << " is listed but missing\n";
    } else if (records_of(file->second).size() != kEventFileRecords) {
      broken << path << " is listed but holds " << records_of(file->second).size() << " records\n";
    } else if (given_fault_free && fault_free.count(file->first) != 0 &&
               file->second != fault_free.at(file->first)) {
      broken << path << " is listed but is not the fault-free one\n";
    }
  }
  return broken.str();
}

}  // namespace

std::vector<std::string> listed_event_files(const Files& files) {
  std::vector<std::string> paths;
  const Files named = named_on_disk(files);
  // Without an events list the result is empty.
  if (named.count(kList) == 0) return paths;
  for (const std::string& line : records_of(named.at(kList))) {
    paths.push_back(slashed(listed_path(line)));
  }
  return paths;
}

std::string broken_records(const Files& after, const Files& before) {
  // A null fault-free set turns every fault-free comparison off.
  return broken(after, before, nullptr);
}

std::string broken_records(const Files& after, const Files& before, const Files& fault_free) {
  return broken(after, before, &fault_free);
}

}  // namespace quarnell::tests
