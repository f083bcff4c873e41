#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Audio;
class Graphics;
class Input;

// Everything the player sees. The game loop drives one current screen at a
// time and moves on when update() answers false.
class Screen {
 public:
  virtual ~Screen() = 0;

  // Called each time the screen becomes current, after the music switched.
  virtual void loader(Graphics& graphics) const;
  // One frame of logic: true to go on, false when the screen is finished.
  virtual bool update(const Input& input, Audio& audio, unsigned int elapsed_ms) = 0;
  virtual void draw(Graphics& graphics) const = 0;
  // Asked once, after update() answered false; null ends the game.
  virtual std::unique_ptr<Screen> next_screen() const;
  // Music file name; empty means no music.
  virtual std::string get_music_track() const;

  // Average frame rate over the last 30 frames.
  float fps() const;
  void count_frame(unsigned int elapsed_ms);

 private:
  static constexpr std::uint32_t kFrameCount = 30;
  std::array<std::uint32_t, kFrameCount> frame_times{};
  std::uint32_t frame_index = 0;
};
