#include "text_io/fixed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnell::tests {
namespace {

// The text copied into a variable of the width, which held other characters before.
std::string copied(std::string_view source, std::size_t width) {
  std::string variable(width, '?');
  assign_text(source, &variable[0], width);
  return variable;
}

TEST(AssignText, CutsOrPadsToTheWidth) {
  EXPECT_EQ(copied("abc", 2), "ab");
  EXPECT_EQ(copied("abcdefgh", 5), "abcde");
  EXPECT_EQ(copied("ab", 5), "ab   ");
  EXPECT_EQ(copied("", 3), "   ");
}

}  // namespace
}  // namespace quarnell::tests
