#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "framework/window_watch.h"

// The drawing layer over SDL's window and 2D renderer. Coordinates are logical
// pixels of a fixed-size screen that SDL scales into the window. Colours are
// words 0xRRGGBBAA.
class Graphics {
 public:
  struct Config {
    bool fullscreen = true;
    bool vsync = true;
    bool integer_scale = true;
    int scale = 1;
    std::string title;
    int width = 0;
    int height = 0;
    // The window's icon, a picture in the content folder; none when empty.
    std::string icon;
  };

  struct Point {
    int x;
    int y;
  };

  // Same layout as SDL_Rect, and handed to SDL as one.
  struct Rect {
    int x;
    int y;
    int w;
    int h;
  };

  // Opens the window and the renderer. When either cannot be made, one line
  // naming it goes to standard error and ready() answers false.
  explicit Graphics(const Config& config);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  bool ready() const;
  int width() const;
  int height() const;
  SDL_Window* window() const;
  SDL_Renderer* renderer() const;

  void flip();
  void clear();
  void clear(unsigned int colour);
  void set_color(unsigned int colour);

  void toggle_fullscreen();
  void set_window_size();

  void draw_pixel(Point p, unsigned int colour);
  void draw_line(Point a, Point b, unsigned int colour);
  // Both end points included, in the current draw colour.
  void draw_line_prim(Point a, Point b);
  // b is exclusive: the rectangle is b.x - a.x wide and b.y - a.y high.
  void draw_rect(Point a, Point b, unsigned int colour, bool filled);
  void draw_circle(Point centre, int radius, unsigned int colour, bool filled);
  void draw_triangle(Point p1, Point p2, Point p3, unsigned int colour, bool filled);
  // Apex a above the horizontal edge b-c.
  void draw_triangle_top(Point a, Point b, Point c);
  // Horizontal edge a-b above the apex c; the row of a-b itself is not drawn.
  void draw_triangle_bottom(Point a, Point b, Point c);

  void enable_clipping(Rect clip);
  void enable_clipping(Point a, Point b);
  void disable_clipping();
  bool clipping_enabled() const;

  // Loads name from the content folder on first use and caches it, a failure included
  // (reported once on standard error). May return null.
  SDL_Texture* load_image(const std::string& name);

  // The whole image stretched over the whole logical screen.
  void blit(const std::string& name);
  void blit(const std::string& name, Rect src, Rect dst);
  // alpha from 0.0 (invisible) to 1.0 (opaque).
  void blit_alpha(const std::string& name, Rect src, Rect dst, float alpha);
  void blit_flip(const std::string& name, Rect src, Rect dst, bool flip_h, bool flip_v);
  // angle in radians, clockwise on screen, about centre relative to dst.
  void blit_rot(const std::string& name, Rect src, Rect dst, float angle, Point centre);

 private:
  void copy(SDL_Texture* texture, Rect src, Rect dst);
  void set_icon(const std::string& name);

  Config config;
  std::string content_folder;
  std::unordered_map<std::string, SDL_Texture*> textures;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<WindowWatch> watch_;
};
