// Where the game looks for its content: beside the program, in the installed
// data folder relative to the program, or in the working folder.

#include "framework/content_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kInstalled = "../share/games/talmeth";

// A fresh folder holding the given sub-folders; removed with the object.
// Names and paths are UTF-8, as the game's are.
class FolderTree {
 public:
  explicit FolderTree(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
      fs::create_directories(root.path() / fs::u8path(folder));
    }
  }

  std::string path(const std::string& relative) const {
    return (root.path() / fs::u8path(relative)).u8string();
  }

 private:
  const talmeth::testing::TemporaryFolder root;
};

TEST(ContentFolder, FirstExistingFolderWins) {
  struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> folders;
    // Relative to the tree, or the working folder's "content/" when empty.
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"unpacked archive: content/ beside the program",
       "bin",
       {"bin/content", "share/games/talmeth"},
       "bin/content/"},
      {"installed: the data folder from the program's folder",
       "games",
       {"games", "share/games/talmeth"},
       "games/../share/games/talmeth/"},
      {"build tree: nothing beside the program", "build", {"build"}, ""},
      {"installed program whose data folder is gone", "games", {"games"}, ""},
  };
  for (const Case& c : cases) {
    const FolderTree tree(c.folders);
    const std::string program = tree.path(c.program) + "/";
    const std::string expected = c.expected.empty() ? "content/" : tree.path(c.expected);
    EXPECT_EQ(ContentFolder::choose(program, kInstalled), expected) << c.what;
  }
}

TEST(ContentFolder, UnknownProgramFolderUsesTheWorkingFolder) {
  EXPECT_EQ(ContentFolder::choose("", kInstalled), "content/");
  EXPECT_EQ(std::string(ContentFolder::kWorkingFolder), "content/");
}

TEST(ContentFolder, WorkingFolderContentDoesNotHideTheInstalledData) {
  const FolderTree tree({"games", "share/games/talmeth", "home/content"});
  const fs::path previous = fs::current_path();
  fs::current_path(fs::u8path(tree.path("home")));
  const std::string chosen = ContentFolder::choose(tree.path("games") + "/", kInstalled);
  fs::current_path(previous);
  EXPECT_EQ(chosen, tree.path("games/../share/games/talmeth/"));
}

// A game that finds nothing says where it looked, as the player's file
// manager shows those folders, and what to do; a build with no installed
// data folder (the Windows one) names none.
TEST(ContentFolder, MissingContentNamesEveryPlaceLookedIn) {
  struct Case {
    const char* what;
    std::string installed;
    // Relative to the tree, as searched and as shown.
    std::vector<std::string> searched;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"installed data folder",
       kInstalled,
       {"bin/content/", "bin/../share/games/talmeth/"},
       {"bin/content/", "share/games/talmeth/"}},
      {"none", "", {"bin/content/"}, {"bin/content/"}},
  };
  for (const Case& c : cases) {
    const FolderTree tree({"bin", "home"});
    const fs::path previous = fs::current_path();
    fs::current_path(fs::u8path(tree.path("home")));
    const ContentFolder::Search search = ContentFolder::search(tree.path("bin") + "/", c.installed);
    const std::string message = ContentFolder::missing(search);
    fs::current_path(previous);

    EXPECT_FALSE(search.found) << c.what;
    EXPECT_EQ(search.folder, "content/") << c.what;
    std::vector<std::string> places;
    for (const std::string& place : c.searched) {
      places.push_back(tree.path(place));
    }
    places.emplace_back("content/");
    EXPECT_EQ(search.places, places) << c.what;
    std::vector<std::string> shown;
    for (const std::string& place : c.shown) {
      shown.push_back("  " + fs::u8path(tree.path(place)).make_preferred().u8string());
    }
    shown.push_back("  " + fs::u8path(tree.path("home/content/")).make_preferred().u8string());
    std::vector<std::string> named;
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("  ", 0) == 0) {
        named.push_back(line);
      }
    }
    EXPECT_EQ(named, shown) << c.what << ":\n" << message;
    EXPECT_EQ(message.find(".."), std::string::npos) << message;
    EXPECT_NE(message.find("Extract the whole zip"), std::string::npos) << message;
  }
}

// Windows lets a folder be named in any letters, and the program's folder
// comes as UTF-8: found under such a name from another working folder, and
// named whole when missing.
TEST(ContentFolder, FolderNamesInAnyLettersAreFoundAndShownWhole) {
  const std::vector<std::string> names = {u8"Mes Jeux", u8"Zoë", u8"遊戯",
                                          u8"Users/Zoë/Mes Jeux ë 遊/Talmeth-1.0"};
  for (const std::string& name : names) {
    const FolderTree tree({name + "/content", "elsewhere"});
    const fs::path previous = fs::current_path();
    fs::current_path(fs::u8path(tree.path("elsewhere")));
    const std::string chosen = ContentFolder::choose(tree.path(name) + "/", "");
    const FolderTree empty({name});
    const std::string message =
        ContentFolder::missing(ContentFolder::search(empty.path(name) + "/", ""));
    fs::current_path(previous);

    EXPECT_EQ(chosen, tree.path(name) + "/content/") << name;
    const std::string shown =
        fs::u8path(empty.path(name + "/content/")).make_preferred().u8string();
    EXPECT_NE(message.find("  " + shown + "\n"), std::string::npos) << name << ":\n" << message;
  }
}

TEST(ContentFolder, SearchFindsTheChosenFolder) {
  const FolderTree tree({"bin/content"});
  const ContentFolder::Search search = ContentFolder::search(tree.path("bin") + "/", kInstalled);
  EXPECT_TRUE(search.found);
  EXPECT_EQ(search.folder, tree.path("bin/content/"));
}

}  // namespace
