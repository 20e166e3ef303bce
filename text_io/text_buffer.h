#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace quarnell {

// The bytes that records are composed into, where they wait until they reach the operating
// system. Bytes are added at the end, in place and inline; room is never filled before it is
// written; emptied, the buffer keeps its memory for what comes next.
class TextBuffer {
 public:
  TextBuffer() = default;
  // Records are composed where the buffer stands; it is never copied or moved away.
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_.get(), size_}; }

  // `count` bytes more at the end, for the caller to write every one of: where they begin.
  char* extend(std::size_t count) {
    if (capacity_ - size_ < count) grow(count);
    char* at = data_.get() + size_;
    size_ += count;
    return at;
  }
  // The bytes may be the buffer's own.
  void append(std::string_view bytes) {
    std::unique_ptr<char[]> old;  // let go only once the bytes, which may lie in it, are copied
    if (capacity_ - size_ < bytes.size()) old = grow(bytes.size());
    if (!bytes.empty()) std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  // Drops the bytes from `size` on.
  void cut_to(std::size_t size) { size_ = size; }
  void clear() { size_ = 0; }
  // Drops `count` bytes from `at` on; those after them move up.
  void erase(std::size_t at, std::size_t count);

 private:
  // Room for `count` bytes more; returns the memory the buffer had.
  std::unique_ptr<char[]> grow(std::size_t count);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace quarnell
