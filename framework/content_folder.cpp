#include "framework/content_folder.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>
#include <system_error>

namespace {

// Every path here is UTF-8, as SDL gives the program's folder on every
// system. A std::string handed to std::filesystem as it stands is read on
// Windows one byte a letter: the two bytes of the "ë" in "Zoë" became the
// letters "Ã«", naming a folder that does not exist, and were shown so.
// u8path and u8string keep the letters whole both ways.
std::filesystem::path from_utf8(const std::string& path) { return std::filesystem::u8path(path); }

bool is_folder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(from_utf8(path), error);
}

std::string program_folder() {
  char* const base = SDL_GetBasePath();
  if (base == nullptr) {
    return "";
  }
  std::string folder = base;
  SDL_free(base);
  return folder;
}

}  // namespace

const char* const ContentFolder::kWorkingFolder = "content/";

ContentFolder::Search ContentFolder::search(const std::string& program_folder,
                                            const std::string& install_relative) {
  Search search;
  if (!program_folder.empty()) {
    search.places.push_back(program_folder + kWorkingFolder);
    if (!install_relative.empty()) {
      search.places.push_back(program_folder + install_relative + "/");
    }
  }
  // Started in its own folder, the program's content/ is the working folder's.
  if (search.places.empty() || shown(search.places.front()) != shown(kWorkingFolder)) {
    search.places.emplace_back(kWorkingFolder);
  }
  for (const std::string& place : search.places) {
    if (is_folder(place)) {
      search.folder = place;
      search.found = true;
      return search;
    }
  }
  search.folder = kWorkingFolder;
  return search;
}

std::string ContentFolder::choose(const std::string& program_folder,
                                  const std::string& install_relative) {
  return search(program_folder, install_relative).folder;
}

// The build names the installed data folder relative to the installed program,
// so that an install moved elsewhere as a whole still finds its content.
ContentFolder::Search ContentFolder::search() {
  return search(program_folder(), CONTENT_INSTALL_FOLDER);
}

std::string ContentFolder::find() { return search().folder; }

std::string ContentFolder::shown(const std::string& place) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(from_utf8(place), error);
  return (error ? from_utf8(place) : whole).lexically_normal().make_preferred().u8string();
}

std::string ContentFolder::missing(const Search& search) {
  std::string text = "The game's content folder (its pictures, sounds and music) is missing.\n";
  text += "It was looked for in:\n";
  for (const std::string& place : search.places) {
    text += "  " + shown(place) + "\n";
  }
  text += "Extract the whole zip and start the game from the folder it makes.\n";
  text += "The content folder must stay beside the program.";
  return text;
}
