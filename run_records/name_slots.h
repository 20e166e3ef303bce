#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quarnell {

constexpr std::size_t kNameSlots = 601;
constexpr std::size_t kNameLength = 256;

// The run's file names: FLN slots 1 to 23 hold the current event's data-file names and slot
// 99 its event-file path when the writer is called; FLN1 is the event-file path.
// Every slot and FLN1 start as blanks; making a list may throw std::bad_alloc.
struct NameList {
  std::vector<std::string> FLN =
      std::vector<std::string>(kNameSlots, std::string(kNameLength, ' '));  // FLN[0] is slot 1
  std::string FLN1 = std::string(kNameLength, ' ');
};

// The slot numbered from 1.
inline std::string& slot(NameList& names, std::size_t number) { return names.FLN[number - 1]; }
inline const std::string& slot(const NameList& names, std::size_t number) {
  return names.FLN[number - 1];
}

}  // namespace quarnell
