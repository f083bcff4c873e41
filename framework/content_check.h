#pragma once

#include <string>
#include <vector>

// The files of the content folder looked over once at start-up, so that a
// player whose pictures or sounds are missing or damaged is told of every
// one of them at once, where a player looks, rather than finding a screen
// with its pictures missing, or only standard error knowing of it.
class ContentCheck {
 public:
  // A file the game reads by its bare name. Its kind comes from its ending:
  // a picture (.png), of width by height pixels or of any size when both are
  // 0; a sound effect (.wav); music (.ogg).
  struct File {
    std::string name;
    int width = 0;
    int height = 0;
  };

  struct Problem {
    std::string name;
    // What is wrong, in a few words: "missing", "empty", "7 x 5 pixels, ...".
    std::string what;
  };

  // The problems of the files in folder (ending in a separator), in the
  // order given; none when every file is sound. Each file is read and
  // decoded once, pictures and sounds whole, music as far as its headers
  // (through the mixer when it is open).
  static std::vector<Problem> run(const std::string& folder, const std::vector<File>& files);

  // The text for the player: a line for each problem, the folder the files
  // belong in, as shown_folder names it, and what to do.
  static std::string message(const std::vector<Problem>& problems, const std::string& shown_folder);
};
