#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// Owner of the mixer: samples and music loaded by name from the content folder on first
// use, cached for the whole life of the Audio, failures included.
class Audio {
 public:
  struct Config {
    int frequency = 22050;
    int channels = 2;
    int chunk_size = 1024;
    std::uint16_t format = 0x8010;  // AUDIO_S16LSB
    int fade_ms = 500;
  };

  // A mixer that fails to open is not fatal: later loads fail, once each.
  explicit Audio(const Config& config);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  Mix_Chunk* load_chunk(const std::string& name);
  void play_sample(const std::string& name);
  // Plays one of count numbered variants: "bump.wav" with count 3 plays
  // bump0.wav, bump1.wav or bump2.wav. A count below 1 or a name without a
  // "." plays nothing.
  void play_random_sample(std::string name, int count);
  void stop_samples();

  Mix_Music* load_music(const std::string& name);
  // A track that is already current is not restarted, even if it has ended.
  // Never waits: while music is still fading out, the track starts with its
  // fade-in in the first update after the fade-out has ended.
  void play_music(const std::string& name, bool loop);
  // Called once a frame: starts a track that waits for a fade-out to end.
  void update();
  void stop_music();
  // level from 0 to 10.
  void music_volume(int level);
  bool music_playing() const;

 private:
  struct WaitingTrack {
    std::string name;
    bool loop;
    Uint64 deadline;  // SDL ticks after which the fade-out is cut short
  };

  void fade_in(const std::string& name, bool loop);

  Config config;
  std::string content_folder;
  std::map<std::string, Mix_Chunk*> samples;
  std::map<std::string, Mix_Music*> music;
  std::string current_track;
  std::optional<WaitingTrack> waiting_track;
};
