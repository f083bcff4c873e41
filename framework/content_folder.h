#pragma once

#include <string>
#include <vector>

// Where the game's pictures, sounds and music are read from. Everything else
// names them by bare file name and prepends the folder chosen here.
class ContentFolder {
 public:
  // Where a search looked, in order, and what it chose.
  struct Search {
    std::string folder;
    bool found = false;
    std::vector<std::string> places;
  };

  // The first folder that exists among: content/ beside the program (an
  // unpacked archive), the installed data folder at install_relative from the
  // program's folder (a system or prefix install; none when install_relative
  // is empty, as for the Windows build), and content/ in the working folder
  // (the source tree). program_folder ends in a separator, or is empty
  // when unknown. The working folder's content/ is the answer when nothing
  // exists, so that each missing file is still reported by its usual path.
  static std::string choose(const std::string& program_folder, const std::string& install_relative);
  static Search search(const std::string& program_folder, const std::string& install_relative);

  // The folder for this program, ending in "/", and the search that chose it.
  static std::string find();
  static Search search();

  // A place as the player's file manager would show it: whole, without "..",
  // with the system's own separators.
  static std::string shown(const std::string& place);

  // Tells a player whose game has no content folder where it was looked for
  // and what to do; a few lines.
  static std::string missing(const Search& search);

  // The working folder's content/, relative.
  static const char* const kWorkingFolder;
};
