#pragma once

#include <string>

#include "tests/support/outcome.h"

namespace quarnell::tests::e2e {

// A fresh working directory below `parent`, laid out as `tree`; returns its path.
std::string lay_out(const std::string& parent, const Tree& tree);

// Every folder and file below `directory`. A link is read as a file, never followed as a
// folder; what a folder that cannot be read holds is left out.
Tree tree_below(const std::string& directory);

// Removes the working directory, write-protected files and folders too.
void remove_tree(const std::string& path);

}  // namespace quarnell::tests::e2e
