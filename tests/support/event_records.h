#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarnell::tests {

// The text followed by blanks up to `width` characters; a longer text as it is.
std::string padded(const std::string& text, std::size_t width);

// A keyword padded with blanks to column 30, then the value: an event-file record.
std::string keyed(const std::string& keyword, const std::string& value);

// The keyword of a record: its characters before the first blank.
std::string_view keyword_of(std::string_view record);

// The records of a text, each without its CR LF; a half record at the end is its last item.
std::vector<std::string> records_of(const std::string& text);

// Lines as the tool writes them: each followed by CR LF.
std::string crlf(const std::vector<std::string>& lines);

// The text with each of `records` in the place of the record of the same keyword.
std::string with_records(const std::string& text, const std::vector<std::string>& records);

// The line of an event file's path in the events list.
std::string list_line(const std::string& path);

// The console line that tells an event file has been written.
std::string created_line(const std::string& path);

// Whether `text` begins with `start`, or ends with `end`.
bool begins_with(const std::string& text, const std::string& start);
bool ends_with(const std::string& text, const std::string& end);

// How many times `part` stands in `text`, such as the "... created" lines of a run's output.
std::size_t count_of(const std::string& text, const std::string& part);

// The text up to the end of the `times`th showing of `part`, such as a file's first records
// (`part` "\r\n"); the whole text when `part` stands in it fewer times.
std::string through(const std::string& text, const std::string& part, std::size_t times);

}  // namespace quarnell::tests
