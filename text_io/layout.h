#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace quarnell {

// What a route is given at its call (the elements of a layout, the items to write, the
// targets to read into), seen where the caller holds them: a braced list written at the call,
// an array or a vector. Nothing is copied, so a route allocates nothing for them. Only for
// parameters: a braced list lives until the end of the call's statement.
template <typename T>
class ListView {
 public:
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// The warning is for a view kept beyond the statement, which a parameter never is.
#pragma GCC diagnostic ignored "-Winit-list-lifetime"
#endif
  ListView(std::initializer_list<T> list) : data_(list.begin()), size_(list.size()) {}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  template <std::size_t N>
  ListView(const std::array<T, N>& array) : data_(array.data()), size_(N) {}
  ListView(const std::vector<T>& vector) : data_(vector.data()), size_(vector.size()) {}

  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  std::size_t size() const { return size_; }
  const T& operator[](std::size_t index) const { return data_[index]; }

 private:
  const T* data_;
  std::size_t size_;
};

// One element of a fixed layout, as used for writing records and for reading them.
struct LayoutElement {
  enum class Kind { kLiteral, kText, kInteger, kDecimal, kSkip, kBreak };
  Kind kind;
  int width = 0;     // columns of a field, or of a skip
  int decimals = 0;  // of a decimal field
  std::string_view literal = {};

  bool takes_item() const {
    return kind == Kind::kText || kind == Kind::kInteger || kind == Kind::kDecimal;
  }
};

inline LayoutElement literal(std::string_view text) {
  return {LayoutElement::Kind::kLiteral, 0, 0, text};
}
inline LayoutElement text_field(int width) { return {LayoutElement::Kind::kText, width}; }
inline LayoutElement integer_field(int width) { return {LayoutElement::Kind::kInteger, width}; }
inline LayoutElement decimal_field(int width, int decimals) {
  return {LayoutElement::Kind::kDecimal, width, decimals};
}
inline LayoutElement skip(int columns) { return {LayoutElement::Kind::kSkip, columns}; }
inline LayoutElement record_break() { return {LayoutElement::Kind::kBreak}; }

}  // namespace quarnell
