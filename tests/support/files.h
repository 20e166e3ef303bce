#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace quarnell::tests {

// File contents by path.
using Files = std::map<std::string, std::string>;

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// Every file below `root`, by its '/'-separated path relative to it.
Files files_below(const std::filesystem::path& root);

// Whether the path, '/'-separated, is an event file's: event/YYYYMMDD.evt.
bool is_event_file(const std::string& path);

// A path as the system writes it (backslashes) as the tests name files on disk ('/').
std::string slashed(std::string path);

}  // namespace quarnell::tests
