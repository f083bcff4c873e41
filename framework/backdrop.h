#pragma once

#include <string>

class Graphics;

// One picture over the whole logical screen.
class Backdrop {
 public:
  explicit Backdrop(std::string file);
  virtual ~Backdrop() = default;
  Backdrop(const Backdrop&) = default;
  Backdrop& operator=(const Backdrop&) = default;

  void draw(Graphics& graphics) const;
  // A hook for animated backdrops; this one stands still.
  virtual void update() {}

 private:
  std::string file;
};
