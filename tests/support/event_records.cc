/*
 * Helpers for building and taking apart the CR LF texts the tool writes. records_of splits a text
 * into records and crlf joins them again, which lets with_records swap records by keyword between
 * the two. padded gives the fixed widths of the keyed, list and created lines. count_of, through
 * and the begins/ends checks pick out parts of a run's output.
 */
#include "tests/support/event_records.h"

#include <stdexcept>

namespace quarnell::tests {
std::string padded(const std::string& text, std::size_t width) {
  // For example, padded("ab", 4) gives "ab  ", while a width of 0 or a text that long already
  // leaves the text unchanged.
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string keyed(const std::string& keyword, const std::string& value) {
  return padded(keyword, 30) + value;
}

// With no blank, find gives npos and substr returns the whole record as its keyword.
std::string_view keyword_of(std::string_view record) { return record.substr(0, record.find(' ')); }

std::vector<std::string> records_of(const std::string& text) {
  std::vector<std::string> records;
  std::size_t start = 0;
  // An empty text gives no records. A text ending in CR LF gives no empty last record, because the
  // loop stops once start reaches the size.
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      records.push_back(text.substr(start));
      break;
    }
    records.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return records;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string with_records(const std::string& text, const std::vector<std::string>& records) {
  std::vector<std::string> lines = records_of(text);
  for (const std::string& record : records) {
    std::size_t found = 0;
    while (found < lines.size() && keyword_of(lines[found]) != keyword_of(record)) ++found;
    if (found == lines.size()) {
      throw std::invalid_argument("no record with the keyword " + std::string(keyword_of(record)));
    }
    lines[found] = record;
  }
  return crlf(lines);
}

std::string list_line(const std::string& path) { return " " + padded(path, 72) + "\r\n"; }

std::string created_line(const std::string& path) {
  return " " + padded(path, 60) + "... created\r\n";
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Searching again from at + 1 counts overlapping showings, so "aa" stands twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

std::string through(const std::string& text, const std::string& part, std::size_t times) {
  std::size_t end = 0;
  for (std::size_t seen = 0; seen < times; ++seen) {
    end = text.find(part, end);
    // For example, through("a\r\nb\r\nc", "\r\n", 2) gives "a\r\nb\r\n", and times 0 gives the
    // empty string because end stays 0.
    if (end == std::string::npos) return text;
    end += part.size();
  }
  return text.substr(0, end);
}

bool begins_with(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace quarnell::tests
