/*
 * Each listed file is read whole into memory, then handed to the decoder that its name's ending
 * selects, and whatever goes wrong comes back as a short phrase. An empty optional means no
 * problem at every step, so run keeps just the files that yield a phrase, and message builds the
 * player's text from them. A failed read ends the check of that file, so the decoders never
 * receive an empty buffer. How deeply music is examined depends on whether the mixer is open at
 * that moment.
 */
#include "framework/content_check.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

enum class Kind { Picture, Sample, Music };

// Endings are matched with their case, and whatever is neither .wav nor .ogg is checked as a
// picture.
Kind kind_of(const std::string& name) {
  const auto ends_with = [&name](const std::string& ending) {
    // The size test guards the subtraction, which would wrap round for a name shorter than the
    // ending.
    return name.size() >= ending.size() &&
           name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
  };
  if (ends_with(".wav")) {
    return Kind::Sample;
  }
  return ends_with(".ogg") ? Kind::Music : Kind::Picture;
}

// The file's bytes, or why there are none.
struct Read {
  // Not to be used when problem is set: after a short read they are only partly filled.
  Bytes bytes;
  std::optional<std::string> problem;
};

Read read_whole(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::u8path(path);
  // With an error code these queries do not throw; a path that cannot be queried counts as
  // missing.
  if (!std::filesystem::exists(file, error)) {
    return {{}, "missing"};
  }
  if (std::filesystem::is_directory(file, error)) {
    return {{}, "a folder, not a file"};
  }
  SDL_RWops* const stream = SDL_RWFromFile(path.c_str(), "rb");
  if (stream == nullptr) {
    return {{}, std::string("cannot be read (") + SDL_GetError() + ")"};
  }
  const Sint64 size = SDL_RWsize(stream);
  Read read;
  if (size > 0) {
    read.bytes.resize(static_cast<std::size_t>(size));
    // With items of one byte the result counts bytes, so a short read differs from the size. The
    // stream is still closed below.
    if (SDL_RWread(stream, read.bytes.data(), 1, read.bytes.size()) != read.bytes.size()) {
      read.problem = std::string("cannot be read (") + SDL_GetError() + ")";
    }
  } else if (size < 0) {
    read.problem = std::string("cannot be read (") + SDL_GetError() + ")";
  } else {
    read.problem = "empty";
  }
  SDL_RWclose(stream);
  return read;
}

// The stream borrows the bytes without copying them, so they must outlive it.
SDL_RWops* stream_of(const Bytes& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

std::optional<std::string> picture_problem(const Bytes& bytes, const ContentCheck::File& file) {
  // The 1 hands the stream over to be closed, even when decoding fails.
  SDL_Surface* const picture = IMG_Load_RW(stream_of(bytes), 1);
  if (picture == nullptr) {
    return std::string("damaged, not a picture (") + IMG_GetError() + ")";
  }
  const int width = picture->w;
  const int height = picture->h;
  SDL_FreeSurface(picture);
  // Only a pair of zeros accepts any size. A 7 x 5 picture expected at 16 x 16 is reported with
  // both sizes.
  if ((file.width == 0 && file.height == 0) || (width == file.width && height == file.height)) {
    return std::nullopt;
  }
  return std::to_string(width) + " x " + std::to_string(height) +
         " pixels, where the game draws it at " + std::to_string(file.width) + " x " +
         std::to_string(file.height);
}

std::optional<std::string> sample_problem(const Bytes& bytes) {
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(stream_of(bytes), 1, &spec, &samples, &length) == nullptr) {
    return std::string("damaged, not a sound (") + SDL_GetError() + ")";
  }
  SDL_FreeWAV(samples);
  return std::nullopt;
}

// An Ogg stream's first page holds the codec's identification header alone:
// for Vorbis a packet type of 1 and the word "vorbis".
bool starts_as_ogg_vorbis(const Bytes& bytes) {
  constexpr std::size_t kPageHeaderSize = 27;
  constexpr std::size_t kSegmentCountAt = 26;
  const std::string capture = "OggS";
  const std::string identification = "\x01vorbis";
  if (bytes.size() < kPageHeaderSize ||
      !std::equal(capture.begin(), capture.end(), bytes.begin())) {
    return false;
  }
  // The byte at 26 counts the one-byte segment entries between header and packet: with 1 entry the
  // packet starts at 28, and the file needs at least 35 bytes.
  const std::size_t packet = kPageHeaderSize + bytes[kSegmentCountAt];
  return bytes.size() >= packet + identification.size() &&
         std::equal(identification.begin(), identification.end(),
                    bytes.begin() + static_cast<std::ptrdiff_t>(packet));
}

// The mixer reads music only while its device is open; without a device the
// game is silent, and the headers alone tell music from something else.
std::optional<std::string> music_problem(const Bytes& bytes) {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
    if (starts_as_ogg_vorbis(bytes)) {
      return std::nullopt;
    }
    return std::string("damaged, not Ogg Vorbis music");
  }
  Mix_Music* const music = Mix_LoadMUSType_RW(stream_of(bytes), MUS_OGG, 1);
  if (music == nullptr) {
    return std::string("damaged, not Ogg Vorbis music (") + Mix_GetError() + ")";
  }
  // Freed before the bytes go away, since open music may still read from its stream.
  Mix_FreeMusic(music);
  return std::nullopt;
}

std::optional<std::string> problem_of(const std::string& folder, const ContentCheck::File& file) {
  const Read read = read_whole(folder + file.name);
  if (read.problem) {
    return read.problem;
  }
  switch (kind_of(file.name)) {
    case Kind::Picture:
      return picture_problem(read.bytes, file);
    case Kind::Sample:
      return sample_problem(read.bytes);
    case Kind::Music:
      break;
  }
  return music_problem(read.bytes);
}

}  // namespace

std::vector<ContentCheck::Problem> ContentCheck::run(const std::string& folder,
                                                     const std::vector<File>& files) {
  std::vector<Problem> problems;
  for (const File& file : files) {
    if (const std::optional<std::string> problem = problem_of(folder, file)) {
      problems.push_back({file.name, *problem});
    }
  }
  return problems;
}

std::string ContentCheck::message(const std::vector<Problem>& problems,
                                  const std::string& shown_folder) {
  // An empty list would get the plural heading, so this is meant for at least one problem.
  std::string text = problems.size() == 1 ? "One of the game's files is missing or damaged:\n"
                                          : "Some of the game's files are missing or damaged:\n";
  for (const Problem& problem : problems) {
    text += "  " + problem.name + ": " + problem.what + "\n";
  }
  text += "The game goes on without what they hold. They belong in the folder\n";
  text += "  " + shown_folder + "\n";
  text += "Extract or install the game again to bring them back.";
  return text;
}
