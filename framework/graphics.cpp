#include "framework/graphics.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/content_folder.h"
#include "framework/fatal.h"
#include "framework/full_screen.h"
#include "framework/window_scale.h"

namespace {

#ifdef _WIN32
// SDL draws through Direct3D on Windows, so the window needs no OpenGL pixel
// format. With one, Wine's Direct3D, which runs on OpenGL, swapped the
// window's pixel format at every frame and made a new X window each time:
// a few frames a second, and a window manager that lost track of the
// window's full screen.
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE;
constexpr Uint32 kRendererFlags = SDL_RENDERER_ACCELERATED;
#elif defined(__EMSCRIPTEN__)
// The page sizes the canvas on the page. SDL would set a resizable window's
// canvas to its size on the page at every resize of the browser's window,
// and draw at that size.
constexpr Uint32 kWindowFlags = 0;
// SDL's own software renderer, shown through a 2D canvas. A WebGL canvas
// costs the page a wait at every frame wherever the browser composites in
// software (no GPU, or one it refuses): it must read the whole picture back
// from its GPU process before it can show it. Drawing 256x224 in WebAssembly
// costs a fraction of that, and a 2D canvas is shown as it stands.
constexpr Uint32 kRendererFlags = SDL_RENDERER_SOFTWARE;
#else
constexpr Uint32 kWindowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
constexpr Uint32 kRendererFlags = SDL_RENDERER_ACCELERATED;
#endif
constexpr double kPi = 3.14159265358979323846;
constexpr float kHalfTurnDegrees = 180.0F;
constexpr float kOpaque = 255.0F;
constexpr unsigned int kBlack = 0x000000FFU;

SDL_Rect to_sdl(Graphics::Rect rect) { return SDL_Rect{rect.x, rect.y, rect.w, rect.h}; }

Uint8 channel(unsigned int colour, int shift) {
  return static_cast<Uint8>((colour >> shift) & 0xFFU);
}

// Far beyond any screen, yet exactly representable as float and int.
constexpr float kCoordinateLimit = 1073741824.0F;

// Rounds half away from zero. A wild coordinate is held to the limit so that
// converting it cannot be undefined behaviour.
int nearest(float value) {
  if (std::isnan(value)) {
    return 0;
  }
  return static_cast<int>(std::roundf(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)));
}

float difference(int to, int from) {
  return static_cast<float>(std::int64_t{to} - std::int64_t{from});
}

// Horizontal step per row of a triangle edge; a flat edge does not move.
float edge_step(int dx, int dy) {
  return dy == 0 ? 0.0F : static_cast<float>(dx) / static_cast<float>(dy);
}

// One point per step along the major axis, from its smaller end to its larger
// one; the minor coordinate follows the slope in single precision.
template <typename Plot>
void walk_line(int major_start, int major_end, int minor_start, int minor_end, Plot plot) {
  const float slope = difference(minor_end, minor_start) / difference(major_end, major_start);
  const std::int64_t steps = std::int64_t{major_end} - major_start;
  for (std::int64_t i = 0; i <= steps; ++i) {
    const float minor = static_cast<float>(i) * slope + static_cast<float>(minor_start);
    plot(static_cast<int>(major_start + i), nearest(minor));
  }
}

Uint8 alpha_mod(float alpha) {
  const float opacity = alpha > 0.0F ? std::min(alpha, 1.0F) : 0.0F;
  return static_cast<Uint8>(kOpaque * opacity);
}

}  // namespace

Graphics::Graphics(const Config& config) : config(config), content_folder(ContentFolder::find()) {
  const Uint32 flags =
      kWindowFlags | (config.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0U);
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.scale * config.width, config.scale * config.height, flags);
  if (window_ == nullptr) {
    Fatal::report(config.title, std::string("Unable to create the window: ") + SDL_GetError());
    return;
  }
  const Uint32 renderer_flags =
      kRendererFlags | (config.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0U);
  renderer_ = SDL_CreateRenderer(window_, -1, renderer_flags);
  if (renderer_ == nullptr) {
    Fatal::report(config.title, std::string("Unable to create the renderer: ") + SDL_GetError());
    return;
  }
  // Once the renderer is made: making it may make the window anew.
  watch_.emplace(window_);
  const int configured_scale = this->config.scale;
  this->config.scale = WindowScale::first(window_, configured_scale, config.width, config.height);
  if (!config.fullscreen) {
    set_window_size();
    if (this->config.scale != configured_scale) {
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  if (!config.icon.empty()) {
    set_icon(config.icon);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_RenderSetLogicalSize(renderer_, config.width, config.height);
  SDL_RenderSetIntegerScale(renderer_, config.integer_scale ? SDL_TRUE : SDL_FALSE);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Graphics::~Graphics() {
  for (const auto& entry : textures) {
    if (entry.second != nullptr) {
      SDL_DestroyTexture(entry.second);
    }
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  // Only now: tearing down a window that another program destroyed fails,
  // and the watch hears of it quietly.
  watch_.reset();
}

bool Graphics::ready() const { return window_ != nullptr && renderer_ != nullptr; }

int Graphics::width() const { return config.width; }

int Graphics::height() const { return config.height; }

SDL_Window* Graphics::window() const { return window_; }

SDL_Renderer* Graphics::renderer() const { return renderer_; }

void Graphics::flip() { SDL_RenderPresent(renderer_); }

void Graphics::clear() { clear(kBlack); }

void Graphics::clear(unsigned int colour) {
  set_color(colour);
  SDL_RenderClear(renderer_);
}

void Graphics::set_color(unsigned int colour) {
  constexpr int kRedShift = 24;
  constexpr int kGreenShift = 16;
  constexpr int kBlueShift = 8;
  SDL_SetRenderDrawColor(renderer_, channel(colour, kRedShift), channel(colour, kGreenShift),
                         channel(colour, kBlueShift), channel(colour, 0));
}

void Graphics::toggle_fullscreen() {
  config.fullscreen = FullScreen::toggle(window_, config.fullscreen);
  if (!config.fullscreen) {
    set_window_size();
  }
}

void Graphics::set_window_size() {
  SDL_SetWindowSize(window_, config.scale * config.width, config.scale * config.height);
  SDL_SetWindowMinimumSize(window_, config.width, config.height);
}

void Graphics::draw_pixel(Point p, unsigned int colour) {
  set_color(colour);
  SDL_RenderDrawPoint(renderer_, p.x, p.y);
}

void Graphics::draw_line(Point a, Point b, unsigned int colour) {
  set_color(colour);
  draw_line_prim(a, b);
}

void Graphics::draw_line_prim(Point a, Point b) {
  if (a.x == b.x && a.y == b.y) {
    SDL_RenderDrawPoint(renderer_, a.x, a.y);
    return;
  }
  const std::int64_t dx = std::int64_t{a.x} - b.x;
  const std::int64_t dy = std::int64_t{a.y} - b.y;
  if (std::llabs(dx) > std::llabs(dy)) {
    const Point start = a.x > b.x ? b : a;
    const Point end = a.x > b.x ? a : b;
    walk_line(start.x, end.x, start.y, end.y,
              [this](int x, int y) { SDL_RenderDrawPoint(renderer_, x, y); });
  } else {
    const Point start = a.y > b.y ? b : a;
    const Point end = a.y > b.y ? a : b;
    walk_line(start.y, end.y, start.x, end.x,
              [this](int y, int x) { SDL_RenderDrawPoint(renderer_, x, y); });
  }
}

void Graphics::draw_rect(Point a, Point b, unsigned int colour, bool filled) {
  set_color(colour);
  const SDL_Rect rect{a.x, a.y, b.x - a.x, b.y - a.y};
  if (filled) {
    SDL_RenderFillRect(renderer_, &rect);
  } else {
    SDL_RenderDrawRect(renderer_, &rect);
  }
}

void Graphics::draw_circle(Point c, int radius, unsigned int colour, bool filled) {
  set_color(colour);
  if (radius < 0) {
    return;
  }
  int x = radius;
  int y = 0;
  int err = 0;
  while (y <= x) {
    if (filled) {
      SDL_RenderDrawLine(renderer_, c.x - x, c.y + y, c.x + x, c.y + y);
      SDL_RenderDrawLine(renderer_, c.x - y, c.y + x, c.x + y, c.y + x);
      SDL_RenderDrawLine(renderer_, c.x - x, c.y - y, c.x + x, c.y - y);
      SDL_RenderDrawLine(renderer_, c.x - y, c.y - x, c.x + y, c.y - x);
    } else {
      const std::array<SDL_Point, 8> points{{{c.x + x, c.y + y},
                                             {c.x + y, c.y + x},
                                             {c.x - y, c.y + x},
                                             {c.x - x, c.y + y},
                                             {c.x - x, c.y - y},
                                             {c.x - y, c.y - x},
                                             {c.x + y, c.y - x},
                                             {c.x + x, c.y - y}}};
      SDL_RenderDrawPoints(renderer_, points.data(), static_cast<int>(points.size()));
    }
    y = y + 1;
    err = err + 2 * y + 1;
    if (err >= x) {
      x = x - 1;
      err = err + 1 - 2 * x;
    }
  }
}

void Graphics::draw_triangle(Point p1, Point p2, Point p3, unsigned int colour, bool filled) {
  set_color(colour);
  if (!filled) {
    draw_line_prim(p1, p2);
    draw_line_prim(p2, p3);
    draw_line_prim(p3, p1);
    return;
  }
  std::array<Point, 3> sorted{p1, p2, p3};
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](Point lhs, Point rhs) { return lhs.y < rhs.y; });
  const Point u = sorted[0];
  const Point v = sorted[1];
  const Point w = sorted[2];
  if (v.y == w.y) {
    draw_triangle_top(u, v, w);
  } else if (u.y == v.y) {
    // The lower half leaves out its top row, which is this triangle's own edge.
    draw_line_prim(u, v);
    draw_triangle_bottom(u, v, w);
  } else {
    const std::int64_t offset =
        (std::int64_t{w.x} - u.x) * (std::int64_t{v.y} - u.y) / (std::int64_t{w.y} - u.y);
    const Point split{static_cast<int>(u.x + offset), v.y};
    draw_triangle_top(u, v, split);
    draw_triangle_bottom(v, split, w);
  }
}

void Graphics::draw_triangle_top(Point a, Point b, Point c) {
  if (a.y > b.y) {
    return;
  }
  const float step_first = edge_step(b.x - a.x, b.y - a.y);
  const float step_second = edge_step(c.x - a.x, c.y - a.y);
  auto first = static_cast<float>(a.x);
  auto second = static_cast<float>(a.x);
  for (int y = a.y; y <= b.y; ++y) {
    draw_line_prim({nearest(first), y}, {nearest(second), y});
    first += step_first;
    second += step_second;
  }
}

void Graphics::draw_triangle_bottom(Point a, Point b, Point c) {
  if (b.y >= c.y) {
    return;
  }
  const float step_first = -edge_step(c.x - b.x, c.y - b.y);
  const float step_second = -edge_step(c.x - a.x, c.y - a.y);
  auto first = static_cast<float>(c.x);
  auto second = static_cast<float>(c.x);
  for (int y = c.y; y > b.y; --y) {
    draw_line_prim({nearest(first), y}, {nearest(second), y});
    first += step_first;
    second += step_second;
  }
}

void Graphics::enable_clipping(Rect clip) {
  const SDL_Rect rect = to_sdl(clip);
  SDL_RenderSetClipRect(renderer_, &rect);
}

void Graphics::enable_clipping(Point a, Point b) {
  enable_clipping(Rect{a.x, a.y, b.x - a.x, b.y - a.y});
}

void Graphics::disable_clipping() { SDL_RenderSetClipRect(renderer_, nullptr); }

bool Graphics::clipping_enabled() const { return SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE; }

void Graphics::set_icon(const std::string& name) {
  SDL_Surface* const icon = IMG_Load((content_folder + name).c_str());
  if (icon == nullptr) {
    std::fprintf(stderr, "Unable to load %s: %s\n", name.c_str(), SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

SDL_Texture* Graphics::load_image(const std::string& name) {
  const std::string path = content_folder + name;
  const auto cached = textures.find(path);
  if (cached != textures.end()) {
    return cached->second;
  }
  SDL_Texture* texture = nullptr;
  SDL_Surface* const surface = IMG_Load(path.c_str());
  if (surface != nullptr) {
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
  }
  if (texture == nullptr) {
    std::fprintf(stderr, "Unable to load %s: %s\n", name.c_str(), SDL_GetError());
  }
  textures.emplace(path, texture);
  return texture;
}

void Graphics::blit(const std::string& name) {
  SDL_Texture* const texture = load_image(name);
  if (texture != nullptr) {
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
  }
}

void Graphics::blit(const std::string& name, Rect src, Rect dst) {
  SDL_Texture* const texture = load_image(name);
  if (texture != nullptr) {
    copy(texture, src, dst);
  }
}

void Graphics::copy(SDL_Texture* texture, Rect src, Rect dst) {
  const SDL_Rect from = to_sdl(src);
  const SDL_Rect to = to_sdl(dst);
  SDL_RenderCopy(renderer_, texture, &from, &to);
}

void Graphics::blit_alpha(const std::string& name, Rect src, Rect dst, float alpha) {
  SDL_Texture* const texture = load_image(name);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, alpha_mod(alpha));
    copy(texture, src, dst);
    SDL_SetTextureAlphaMod(texture, SDL_ALPHA_OPAQUE);
  }
}

void Graphics::blit_flip(const std::string& name, Rect src, Rect dst, bool flip_h, bool flip_v) {
  SDL_Texture* const texture = load_image(name);
  if (texture != nullptr) {
    const SDL_Rect from = to_sdl(src);
    const SDL_Rect to = to_sdl(dst);
    const int flip = (flip_h ? SDL_FLIP_HORIZONTAL : 0) | (flip_v ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer_, texture, &from, &to, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
  }
}

void Graphics::blit_rot(const std::string& name, Rect src, Rect dst, float angle, Point centre) {
  SDL_Texture* const texture = load_image(name);
  if (texture != nullptr) {
    const SDL_Rect from = to_sdl(src);
    const SDL_Rect to = to_sdl(dst);
    const SDL_Point pivot{centre.x, centre.y};
    const double degrees = static_cast<double>(kHalfTurnDegrees * angle) / kPi;
    SDL_RenderCopyEx(renderer_, texture, &from, &to, degrees, &pivot, SDL_FLIP_NONE);
  }
}
