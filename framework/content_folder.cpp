#include "framework/content_folder.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>
#include <system_error>

namespace {

bool is_folder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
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

std::string ContentFolder::choose(const std::string& program_folder,
                                  const std::string& install_relative) {
  if (!program_folder.empty()) {
    const std::string beside = program_folder + kWorkingFolder;
    if (is_folder(beside)) {
      return beside;
    }
    const std::string installed = program_folder + install_relative + "/";
    if (!install_relative.empty() && is_folder(installed)) {
      return installed;
    }
  }
  return kWorkingFolder;
}

// The build names the installed data folder relative to the installed program,
// so that an install moved elsewhere as a whole still finds its content.
std::string ContentFolder::find() { return choose(program_folder(), CONTENT_INSTALL_FOLDER); }
