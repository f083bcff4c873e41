// Fuzzes the bytes that Text::draw is given, on a real window (SDL's offscreen
// video driver with the software renderer, read back pixel by pixel). One
// input: alignment, x, y, cell width, cell height, then the text.
//
// Checked for every input:
// - every byte outside 32..126 draws exactly what a space draws (a line feed
//   in left-aligned text still breaks the line);
// - nothing is drawn outside the box that the byte rules give the text.

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics.h"
#include "framework/text.h"

namespace {

constexpr int kScreenWidth = 256;
constexpr int kScreenHeight = 224;
constexpr std::size_t kPixelCount = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
constexpr unsigned int kBackground = 0xFF00FFFF;
constexpr std::uint32_t kBackgroundPixel = 0xFF00FFFF;  // RGBA8888 of kBackground
constexpr std::size_t kHeaderSize = 5;
constexpr int kOffsetX = 32;
constexpr int kOffsetY = 16;
constexpr int kMaxCellWidth = 16;
constexpr int kMaxCellHeight = 32;
const char* const kFont = "text.png";

using Pixels = std::vector<std::uint32_t>;

struct Box {
  int left;
  int top;
  int right;
  int bottom;
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "text fuzzer: %s\n", what);
  std::abort();
}

// The window and two frames read back from it, made once: the fuzzer calls
// in a million times, and a fresh window or buffer per call would be most of
// the work.
struct Canvas {
  std::unique_ptr<Graphics> graphics;
  Pixels drawn;
  Pixels plain;
};

Canvas& TheCanvas() {
  static Canvas canvas = [] {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      Fail(SDL_GetError());
    }
    Graphics::Config config;
    config.fullscreen = false;
    config.vsync = false;
    config.title = "text fuzzer";
    config.width = kScreenWidth;
    config.height = kScreenHeight;
    Canvas made{std::make_unique<Graphics>(config), Pixels(kPixelCount), Pixels(kPixelCount)};
    if (!made.graphics->ready() || made.graphics->load_image(kFont) == nullptr) {
      Fail("no window or no content/text.png: run from the repository root");
    }
    return made;
  }();
  return canvas;
}

void Draw(Graphics& graphics, const Text& text, const std::string& bytes, int x, int y,
          Text::Alignment alignment, Pixels& pixels) {
  graphics.clear(kBackground);
  text.draw(graphics, bytes, x, y, alignment);
  if (SDL_RenderReadPixels(graphics.renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(),
                           kScreenWidth * static_cast<int>(sizeof(std::uint32_t))) != 0) {
    Fail(SDL_GetError());
  }
}

bool Printable(unsigned char byte) { return byte >= 32 && byte <= 126; }

// The text with every byte that has no cell of its own written as a space.
std::string AsSpaces(const std::string& bytes, Text::Alignment alignment) {
  std::string plain = bytes;
  for (char& byte : plain) {
    const bool breaks_line = byte == '\n' && alignment == Text::Alignment::Left;
    if (!Printable(static_cast<unsigned char>(byte)) && !breaks_line) {
      byte = ' ';
    }
  }
  return plain;
}

Box TextBox(const std::string& bytes, int x, int y, int width, int height,
            Text::Alignment alignment) {
  const int count = static_cast<int>(bytes.size());
  if (alignment == Text::Alignment::Center) {
    const int start = x - (width / 2) * count;
    return {start, y, start + width * count, y + height};
  }
  if (alignment == Text::Alignment::Right) {
    return {x - width * count, y, x, y + height};
  }
  int lines = 1;
  int column = 0;
  int widest = 0;
  for (const char byte : bytes) {
    ++column;
    widest = std::max(widest, column);
    if (byte == '\n') {
      ++lines;
      column = 0;
    }
  }
  return {x, y, x + width * widest, y + height * lines};
}

// Row by row, as whole ranges: a pixel loop here would be traced by the
// fuzzer's instrumentation and slow every run down several times.
void CheckOutsideUntouched(const Pixels& pixels, const Box& box) {
  static const Pixels background(kScreenWidth, kBackgroundPixel);
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    const bool crossed = y >= box.top && y < box.bottom;
    const int left = crossed ? std::clamp(box.left, 0, kScreenWidth) : kScreenWidth;
    const int right = crossed ? std::clamp(box.right, left, kScreenWidth) : kScreenWidth;
    if (!std::equal(row, row + left, background.begin()) ||
        !std::equal(row + right, row + kScreenWidth, background.begin())) {
      Fail("a pixel outside the text's box was drawn");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize) {
    return 0;
  }
  const auto alignment = static_cast<Text::Alignment>(data[0] % 3);
  const int x = data[1] - kOffsetX;
  const int y = data[2] - kOffsetY;
  const int width = 1 + data[3] % kMaxCellWidth;
  const int height = 1 + data[4] % kMaxCellHeight;
  const std::string bytes(reinterpret_cast<const char*>(data) + kHeaderSize, size - kHeaderSize);

  const Text text(kFont, width, height);
  Canvas& canvas = TheCanvas();
  Draw(*canvas.graphics, text, bytes, x, y, alignment, canvas.drawn);
  Draw(*canvas.graphics, text, AsSpaces(bytes, alignment), x, y, alignment, canvas.plain);
  if (canvas.drawn != canvas.plain) {
    Fail("a byte outside 32..126 draws something other than a space");
  }
  CheckOutsideUntouched(canvas.drawn, TextBox(bytes, x, y, width, height, alignment));
  return 0;
}
