/*
 * Removes bytes from inside the buffer and grows its memory, handing back the old block so that an
 * append can still copy from it.
 */
#include "text_io/text_buffer.h"

#include <algorithm>

namespace quarnell {

void TextBuffer::erase(std::size_t at, std::size_t count) {
  if (count == 0) return;
  std::memmove(data_.get() + at, data_.get() + at + count, size_ - at - count);
  size_ -= count;
}

std::unique_ptr<char[]> TextBuffer::grow(std::size_t count) {
  // This at least doubles the room: with size 10, capacity 16 and count 20, the new capacity is
  // 32.
  capacity_ = std::max(size_ + count, 2 * capacity_);
  std::unique_ptr<char[]> data(new char[capacity_]);
  if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
  data_.swap(data);
  return data;
}

}  // namespace quarnell
