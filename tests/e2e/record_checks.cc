/*
 * Checks the files a run leaves: each must be empty or end in CRLF, and each event file named in
 * events_to_follow.txt must exist with exactly 108 records. listed_event_files turns the list into
 * tree paths, which expect_whole_records then looks up in the same tree.
 */
#include "tests/e2e/record_checks.h"

#include <gtest/gtest.h>

namespace quarnell::tests::e2e {

constexpr std::size_t kEventRecords = 108;

std::vector<std::string> listed_event_files(const Tree& after) {
  std::vector<std::string> paths;
  const auto list = after.files.find("event/events_to_follow.txt");
  if (list == after.files.end()) return paths;
  // substr(1, n) keeps the characters from index 1 through index n, the last non-blank one, so "
  // event\a.evt  " gives "event\a.evt".
  for (std::string line : records_of(list->second)) {
    // The leading blank and the padding off.
    paths.push_back(slashed(line.substr(1, line.find_last_not_of(' '))));
  }
  return paths;
}

void expect_whole_records(const Tree& after) {
  for (const auto& [path, bytes] : after.files) {
    EXPECT_TRUE(bytes.empty() || bytes.compare(bytes.size() - 2, 2, "\r\n") == 0)
        << path << " ends in a half record: ..."
        << bytes.substr(bytes.size() < 40 ? 0 : bytes.size() - 40);
  }
  for (const std::string& path : listed_event_files(after)) {
    // ASSERT leaves the function at the first missing file, so at() below is only reached for a
    // listed path that exists.
    ASSERT_EQ(after.files.count(path), 1u) << path << " is listed but missing";
    EXPECT_EQ(records_of(after.files.at(path)).size(), kEventRecords) << path;
  }
}

}  // namespace quarnell::tests::e2e
