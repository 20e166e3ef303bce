/*
 * Builds and reads back the folder a tool run works in. lay_out makes a unique temporary folder
 * and fills it from a Tree. tree_below walks a folder into a Tree of '/'-separated relative paths,
 * listing each folder before what it holds. remove_tree deletes the folder through the shell.
 * make_directory creates one level only, so tree.directories must name a parent before its
 * children.
 */
#include "tests/e2e/working_directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace quarnell::tests::e2e {
namespace {

void make_directory(const std::string& path) {
  // An existing folder is not an error, so a folder listed twice still lays out.
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
    throw std::runtime_error("cannot make " + path);
  }
}

void collect(const std::string& root, const std::string& relative, Tree& tree) {
  DIR* directory = ::opendir((root + "/" + relative).c_str());
  if (directory == nullptr) return;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = relative.empty() ? name : relative + "/" + name;
    struct stat status {};
    ::lstat((root + "/" + path).c_str(), &status);
    if (S_ISDIR(status.st_mode)) {
      tree.directories.push_back(path);
      collect(root, path, tree);
    } else {
      tree.files[path] = read_file(root + "/" + path);
    }
  }
  ::closedir(directory);
}

}  // namespace

std::string lay_out(const std::string& parent, const Tree& tree) {
  std::string pattern = parent + "/quarnell-e2e-XXXXXX";
  // mkdtemp replaces the six X's in place, so pattern becomes the new folder's path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory");
  for (const std::string& sub : tree.directories) make_directory(pattern + "/" + sub);
  for (const auto& [path, bytes] : tree.files) write_file(pattern + "/" + path, bytes);
  return pattern;
}

Tree tree_below(const std::string& directory) {
  Tree tree;
  collect(directory, "", tree);
  return tree;
}

void remove_tree(const std::string& path) {
  // The chmod first restores the owner's write and search rights, so rm can reach inside protected
  // folders. The chmod's errors are discarded, and so is the exit status of the whole command.
  const std::string command = "chmod -R u+rwX '" + path + "' 2>/dev/null; rm -rf '" + path + "'";
  [[maybe_unused]] const int ignored = std::system(command.c_str());
}

}  // namespace quarnell::tests::e2e
