#pragma once

#include <string>

#include "text_io/console.h"

namespace quarnell::tests {

// Standard input's bytes from a string, for read_line_bytewise. The read of byte `failing`
// (counted from 0) is refused, as an I/O error does.
class ByteSource {
 public:
  explicit ByteSource(std::string bytes) : bytes_(std::move(bytes)) {}

  ByteRead operator()(char& c) {
    if (next_ == failing) return ByteRead::kFailed;
    if (next_ == bytes_.size()) return ByteRead::kEnd;
    c = bytes_[next_++];
    return ByteRead::kByte;
  }
  // How many bytes have been taken.
  std::size_t next() const { return next_; }

  std::size_t failing = std::string::npos;

 private:
  std::string bytes_;
  std::size_t next_ = 0;
};

}  // namespace quarnell::tests
