#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TALMETH_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALMETH_LEAK_CHECKS 1
#endif
#endif
#if TALMETH_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

#include "framework/audio.h"
#include "framework/graphics.h"
#include "game/configuration.h"
#include "game/model/lock_puzzle.h"
#include "game/model/run_generator.h"
#include "game/tile_tween.h"
#include "tests/lock_testing.h"
#include "tests/temporary_folder.h"

namespace talmeth::testing {

// Colours (0xRRGGBB) of the test content: every picture is made of solid,
// distinct colours, so a pixel tells which sheet cell or picture it shows.
namespace colour {
constexpr std::uint32_t kTerminal = 0x102030;
constexpr std::uint32_t kTitle = 0x103010;
constexpr std::uint32_t kTrove = 0x301010;
constexpr std::uint32_t kMagnetic = 0xE0C000;
constexpr std::uint32_t kText = 0xC0E0E0;
// Cells of glyphs.png: 0 to 6 glyphs, 7 the cursor, 8 to 15 the emblems,
// 16 the cursor armed for a shift.
constexpr std::array<std::uint32_t, 17> kGlyphs = {
    0x400000, 0xC00000, 0x00C000, 0x0000C0, 0xC0C000, 0xC000C0, 0x00C0C0, 0xFFFFFF, 0x804000,
    0x408000, 0x004080, 0x800040, 0x408040, 0x404080, 0x804080, 0x808040, 0x00FFFF};
// Cells of messages.png: 2 open, 3 closed, 4 to 9 the goals in words, 10
// stuck, 11 to 15 the rule of clearing.
constexpr std::array<std::uint32_t, 16> kMessages = {
    0x202080, 0x208020, 0x40FF40, 0xFF4040, 0x604020, 0x602040, 0x406020, 0x204060,
    0x402060, 0x206040, 0xFF40FF, 0x80FF80, 0x80FF81, 0x80FF82, 0x80FF83, 0x80FF84};
}  // namespace colour

// The names of the samples the game plays.
inline const std::array<std::string, 4> kSamples = {"slide.wav", "bump.wav", "clear.wav",
                                                    "reset.wav"};

// A content/ folder of such pictures and of silent samples, in a fresh
// temporary directory that is the working directory while the object lives.
class TestContent {
 public:
  TestContent() {
    std::filesystem::create_directory(folder.path() / "content");
    WriteSolid("terminal.png", 256, 224, colour::kTerminal);
    WriteSolid("title.png", 256, 224, colour::kTitle);
    WriteSolid("trove.png", 256, 224, colour::kTrove);
    // Font sheets: 16 cells of 8 by 16 per row, six rows.
    WriteSolid("magnetic.png", 128, 96, colour::kMagnetic);
    WriteSolid("text.png", 128, 96, colour::kText);
    WriteSheet("glyphs.png", 8, 16, 16, {colour::kGlyphs.begin(), colour::kGlyphs.end()});
    WriteSheet("messages.png", 1, 64, 8, {colour::kMessages.begin(), colour::kMessages.end()});
    for (const std::string& sample : kSamples) {
      WriteSilence(sample);
    }
  }

 private:
  // Long enough to be still playing when a test looks, even under the
  // sanitizers on a busy machine.
  static constexpr int kSampleSeconds = 5;
  static constexpr int kSampleRate = 22050;

  std::string Path(const std::string& name) const {
    return (folder.path() / "content" / name).string();
  }

  void WriteSolid(const std::string& name, int width, int height, std::uint32_t rgb) const {
    WriteSheet(name, 1, width, height, {rgb});
  }

  // Cells of width by height, columns per row, one colour each, in order.
  void WriteSheet(const std::string& name, int columns, int width, int height,
                  const std::vector<std::uint32_t>& cells) const {
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(0, columns * width, rows * height,
                                                                32, SDL_PIXELFORMAT_RGBA32);
    for (std::size_t n = 0; n < cells.size(); ++n) {
      const int column = static_cast<int>(n) % columns;
      const int row = static_cast<int>(n) / columns;
      const SDL_Rect cell{column * width, row * height, width, height};
      const std::uint32_t rgb = cells[n];
      SDL_FillRect(
          surface, &cell,
          SDL_MapRGBA(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF));
    }
    IMG_SavePNG(surface, Path(name).c_str());
    SDL_FreeSurface(surface);
  }

  // A mono 16-bit PCM file of silence.
  void WriteSilence(const std::string& name) const {
    const std::uint32_t data_bytes = kSampleRate * kSampleSeconds * 2;
    std::ofstream out(Path(name), std::ios::binary);
    const auto word = [&out](std::uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
      }
    };
    out << "RIFF";
    word(36 + data_bytes, 4);
    out << "WAVEfmt ";
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(kSampleRate, 4);
    word(kSampleRate * 2, 4);
    word(2, 2);
    word(16, 2);
    out << "data";
    word(data_bytes, 4);
    out << std::string(data_bytes, '\0');
  }

  const TemporaryFolder folder{TemporaryFolder::Working::Entered};
};

// Runs make() with leak checking off for the allocations of this thread.
// Opening a window makes SDL load GL libraries that keep some of what they
// allocate until SDL_Quit unloads them; LeakSanitizer then reports it, from
// modules it can no longer name. Those allocations are not the game's.
template <typename Make>
auto WithoutLeakChecks(Make make) {
#if TALMETH_LEAK_CHECKS
  const __lsan::ScopedDisabler disabled;
#endif
  return make();
}

// The drivers ctest selects, so that a test program started by hand runs
// headless as well; drivers already chosen in the environment are kept.
inline void UseHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// SDL initialised for the life of the object.
class SdlSession {
 public:
  explicit SdlSession(Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) {
    UseHeadlessDrivers();
    ok = SDL_Init(flags) == 0;
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok = false;
};

// The names of the game's samples that are playing now on some channel.
inline std::set<std::string> PlayingSamples(Audio& audio) {
  std::set<std::string> playing;
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mix_Playing(channel) == 0) {
      continue;
    }
    for (const std::string& sample : kSamples) {
      if (Mix_GetChunk(channel) == audio.load_chunk(sample)) {
        playing.insert(sample);
      }
    }
  }
  return playing;
}

// A window of the logical size at scale 1, so that the frame read back has
// one pixel per logical pixel.
inline Graphics::Config TestScreenConfig() {
  Graphics::Config config = Configuration().graphics;
  config.vsync = false;
  config.scale = 1;
  return config;
}

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;  // exclusive
  int bottom = 0;
  bool operator==(const Box& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "[" << box.left << "," << box.right << ") x [" << box.top << "," << box.bottom
             << ")";
}

// The presented picture read back as 0xRRGGBB pixels.
class Frame {
 public:
  explicit Frame(Graphics& graphics) {
    SDL_GetRendererOutputSize(graphics.renderer(), &width, &height);
    pixels.resize(static_cast<std::size_t>(width) * height);
    SDL_RenderReadPixels(graphics.renderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                         width * 4);
  }

  std::uint32_t at(int x, int y) const { return pixels[y * width + x] & 0xFFFFFF; }

  // The smallest box holding every pixel for which keep answers true; all
  // zero when there is none.
  template <typename Keep>
  Box BoundingBox(Keep keep) const {
    Box box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (keep(at(x, y))) {
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                 std::max(box.bottom, y + 1)};
        }
      }
    }
    return box.right == 0 ? Box{} : box;
  }

  Box BoxOf(std::uint32_t rgb) const {
    return BoundingBox([rgb](std::uint32_t pixel) { return pixel == rgb; });
  }

  // The same, looking only inside the region.
  Box BoxOf(std::uint32_t rgb, const Box& region) const {
    Box found{region.right, region.bottom, region.left, region.top};
    for (int y = region.top; y < region.bottom; ++y) {
      for (int x = region.left; x < region.right; ++x) {
        if (at(x, y) == rgb) {
          found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                   std::max(found.bottom, y + 1)};
        }
      }
    }
    return found.right <= found.left ? Box{} : found;
  }

  // Every pixel of the box has this colour.
  bool Filled(const Box& box, std::uint32_t rgb) const {
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        if (at(x, y) != rgb) {
          return false;
        }
      }
    }
    return true;
  }

  int width = 0;
  int height = 0;

 private:
  std::vector<std::uint32_t> pixels;
};

// No animation of the tile is set: it stands where it was laid out.
inline bool Unanimated(const Tile& tile) {
  return std::none_of(
      tile.animations.begin(), tile.animations.end(),
      [](const std::optional<PropertyAnimation>& slot) { return slot.has_value(); });
}

// A run of hand-made gates, each a lock and its solution in text form.
inline RunGenerator MakeRun(const std::vector<std::pair<std::string, std::string>>& gates) {
  RunGenerator run(0);
  for (const auto& [lock, solution] : gates) {
    run.puzzles.push_back(Lock(lock));
    run.solutions.push_back(Lock(solution));
  }
  return run;
}

}  // namespace talmeth::testing
