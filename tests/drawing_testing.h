#pragma once

// Headless drawing for tests: a small Graphics on SDL's software renderer,
// its pixels read back exactly and written as letters, and a temporary
// working folder whose content/ holds pictures made by the test.

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics.h"
#include "tests/temporary_folder.h"

namespace drawing_testing {

struct Swatch {
  char letter;
  Uint32 colour;  // 0xRRGGBBAA, the framework's colour word
};

// '.' is opaque black on the screen (what clear() leaves) and fully
// transparent in a picture; 'r' is red drawn once at half opacity over black.
constexpr std::array<Swatch, 9> kSwatches{{{'R', 0xFF0000FFU},
                                           {'G', 0x00FF00FFU},
                                           {'B', 0x0000FFFFU},
                                           {'W', 0xFFFFFFFFU},
                                           {'Y', 0xFFFF00FFU},
                                           {'C', 0x00FFFFFFU},
                                           {'M', 0xFF00FFFFU},
                                           {'r', 0x800000FFU},
                                           {'.', 0x000000FFU}}};

constexpr Uint32 kRed = 0xFF0000FFU;
constexpr Uint32 kHalfRed = 0xFF000080U;

inline Uint32 colour_of(char letter) {
  for (const Swatch& swatch : kSwatches) {
    if (swatch.letter == letter) {
      return swatch.colour;
    }
  }
  ADD_FAILURE() << "no colour for letter " << letter;
  return 0;
}

inline char letter_of(Uint32 colour) {
  for (const Swatch& swatch : kSwatches) {
    if (swatch.colour == colour) {
      return swatch.letter;
    }
  }
  return '?';
}

// Rows of a grid written "RG/BW".
inline std::vector<std::string> rows_of(const std::string& grid) {
  std::vector<std::string> rows(1);
  for (const char c : grid) {
    if (c == '/') {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  return rows;
}

// Saves a picture given as letters; '.' is transparent.
inline void save_png(const std::string& path, const std::string& grid) {
  const std::vector<std::string> rows = rows_of(grid);
  const auto width = static_cast<int>(rows.front().size());
  const auto height = static_cast<int>(rows.size());
  SDL_Surface* const surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  for (int y = 0; y < height; ++y) {
    auto* const row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      const char letter = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      row[x] = letter == '.' ? 0U : colour_of(letter);
    }
  }
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(surface);
}

// Saves a picture of cells_x by cells_y cells of cell_w by cell_h pixels,
// every cell transparent except the listed ones, each filled with a colour.
struct FilledCell {
  int column;
  int row;
  char letter;
};

inline void save_sheet(const std::string& path, int cells_x, int cells_y, int cell_w, int cell_h,
                       const std::vector<FilledCell>& cells) {
  SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(0, cells_x * cell_w, cells_y * cell_h,
                                                              32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_FillRect(surface, nullptr, 0);
  for (const FilledCell& cell : cells) {
    const SDL_Rect rect{cell.column * cell_w, cell.row * cell_h, cell_w, cell_h};
    SDL_FillRect(surface, &rect, colour_of(cell.letter));
  }
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(surface);
}

// A fresh folder with an empty content/ that is the working directory for the
// object's life.
class ContentFolder {
 public:
  ContentFolder() { std::filesystem::create_directory(folder.path() / "content"); }

  // The path of a content file by the bare name the framework is given.
  static std::string file(const std::string& name) { return "content/" + name; }

 private:
  const talmeth::testing::TemporaryFolder folder{
      talmeth::testing::TemporaryFolder::Working::Entered};
};

// SDL unloads the OpenGL libraries when the last window closes. What Mesa
// leaks inside them would then be reported against unknown modules, which no
// suppression can name; pinned, they stay loaded and are named.
inline void pin_loaded_libraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t /*size*/, void* /*data*/) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

// One line on standard error that starts with the prefix and goes on with
// SDL's reason.
inline void expect_one_line(const std::string& errors, const std::string& prefix) {
  EXPECT_EQ(errors.rfind(prefix, 0), 0U) << errors;
  EXPECT_GT(errors.size(), prefix.size() + 1) << "no reason given: " << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
}

inline Graphics::Config small_config(int width, int height) {
  Graphics::Config config;
  config.fullscreen = false;
  config.vsync = false;
  config.integer_scale = true;
  config.scale = 1;
  config.title = "Talmeth test";
  config.width = width;
  config.height = height;
  return config;
}

// Reads the w by h pixels at (x, y) of the frame being drawn, as letters.
inline std::string pixels(const Graphics& graphics, int x, int y, int w, int h) {
  std::vector<Uint32> data(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const SDL_Rect rect{x, y, w, h};
  if (SDL_RenderReadPixels(graphics.renderer(), &rect, SDL_PIXELFORMAT_RGBA8888, data.data(),
                           w * static_cast<int>(sizeof(Uint32))) != 0) {
    ADD_FAILURE() << SDL_GetError();
    return {};
  }
  std::string text;
  for (int row = 0; row < h; ++row) {
    if (row > 0) {
      text += '/';
    }
    for (int column = 0; column < w; ++column) {
      text += letter_of(data[static_cast<std::size_t>(row * w + column)]);
    }
  }
  return text;
}

inline Uint32 pixel(const Graphics& graphics, int x, int y) {
  Uint32 value = 0;
  const SDL_Rect rect{x, y, 1, 1};
  EXPECT_EQ(SDL_RenderReadPixels(graphics.renderer(), &rect, SDL_PIXELFORMAT_RGBA8888, &value,
                                 static_cast<int>(sizeof(value))),
            0)
      << SDL_GetError();
  return value;
}

// SDL with video, a content folder and a Graphics of the given logical size
// at scale 1, cleared to black.
class DrawingTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 8;
  static constexpr int kHeight = 6;

  void SetUp() override { open(kWidth, kHeight); }

  // SDL's software renderer rotates by other than whole quarter turns a pixel
  // off; rotation tests draw with OpenGL, which lands exactly.
  void use_opengl() {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    open(kWidth, kHeight);
  }

  void open(int width, int height) {
    graphics.reset();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    graphics = std::make_unique<Graphics>(small_config(width, height));
    ASSERT_TRUE(graphics->ready());
    pin_loaded_libraries();
    graphics->clear();
  }

  void TearDown() override {
    graphics.reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_Quit();
  }

  std::string screen() const {
    return pixels(*graphics, 0, 0, graphics->width(), graphics->height());
  }

  std::string area(int w, int h) const { return pixels(*graphics, 0, 0, w, h); }

  ContentFolder folder;
  std::unique_ptr<Graphics> graphics;
};

}  // namespace drawing_testing
