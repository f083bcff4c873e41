#include "framework/audio.h"

#include <SDL_timer.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "framework/content_folder.h"

namespace {

constexpr int kPlayOnce = 0;
constexpr int kLoopForever = -1;
constexpr int kAnyChannel = -1;
constexpr int kAllChannels = -1;
constexpr int kNoTimeLimit = -1;
constexpr int kMaxLevel = 10;
constexpr Uint64 kFadeSlackMs = 250;

// After a close the mixer keeps its channel count but not its channels, so
// halting channels while a reopen has failed would touch freed memory.
bool mixer_open() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

void halt_channels() {
  if (mixer_open()) Mix_HaltChannel(kAllChannels);
}

// The mixer's decoders, once set up in this process, would go on loading
// music while the mixer is closed; a closed mixer fails every load alike.
Mix_Music* decode_music(const std::string& path) {
  if (!mixer_open()) {
    SDL_SetError("Audio device hasn't been opened");
    return nullptr;
  }
  return Mix_LoadMUS(path.c_str());
}

Mix_Chunk* decode_chunk(const std::string& path) {
  SDL_RWops* const stream = SDL_RWFromFile(path.c_str(), "rb");
  // The mixer would replace the reason the file could not be opened with a
  // complaint about a null stream.
  if (stream == nullptr) return nullptr;
  // Told to close the stream, the mixer still leaves it open when it does not
  // recognise the data, so the stream is closed here in every case.
  constexpr int kKeepStream = 0;
  Mix_Chunk* const chunk = Mix_LoadWAV_RW(stream, kKeepStream);
  SDL_RWclose(stream);
  return chunk;
}

// The first request for a name loads the file; the result is kept, a failure
// included, so that each failure is reported once and never retried.
template <typename Handle>
Handle* load_cached(std::map<std::string, Handle*>& cache, const std::string& path,
                    const char* const kind, Handle* (*const decode)(const std::string&)) {
  const auto cached = cache.find(path);
  if (cached != cache.end()) return cached->second;

  Handle* const handle = decode(path);
  // With the mixer closed nothing loads, and the reason has been told once.
  if (handle == nullptr && mixer_open()) {
    std::fprintf(stderr, "Couldn't load %s %s: %s\n", kind, path.c_str(), SDL_GetError());
  }
  cache.emplace(path, handle);
  return handle;
}

}  // namespace

// Without a sound device every sound the game asks for would fail to load,
// one line each, which reads like files missing from the install: one line
// says instead that the game is silent, and why.
Audio::Audio(const Config& config) : config(config), content_folder(ContentFolder::find()) {
  if (Mix_OpenAudio(config.frequency, config.format, config.channels, config.chunk_size) != 0) {
    std::fprintf(stderr, "No sound: the audio device could not be opened (%s); playing silently\n",
                 Mix_GetError());
  }
}

Audio::~Audio() {
  halt_channels();
  Mix_HaltMusic();
  for (const auto& [path, chunk] : samples) Mix_FreeChunk(chunk);
  for (const auto& [path, track] : music) Mix_FreeMusic(track);
  Mix_CloseAudio();
}

Mix_Chunk* Audio::load_chunk(const std::string& name) {
  return load_cached(samples, content_folder + name, "sample", decode_chunk);
}

void Audio::play_sample(const std::string& name) {
  Mix_PlayChannelTimed(kAnyChannel, load_chunk(name), kPlayOnce, kNoTimeLimit);
}

void Audio::play_random_sample(std::string name, const int count) {
  const auto dot = name.rfind('.');
  if (count < 1 || dot == std::string::npos) return;

  std::random_device source;
  std::mt19937 generator(source());
  std::uniform_int_distribution<int> variant(0, count - 1);
  name.insert(dot, std::to_string(variant(generator)));
  play_sample(name);
}

void Audio::stop_samples() { halt_channels(); }

Mix_Music* Audio::load_music(const std::string& name) {
  return load_cached(music, content_folder + name, "music", decode_music);
}

void Audio::play_music(const std::string& name, const bool loop) {
  if (name == current_track) return;
  current_track = name;
  // The mixer drops the fade-in of a track started while that same track is
  // still fading out, and would wait for the fade-out itself, holding the
  // whole game up: the track starts in the first update after the fade-out.
  if (Mix_FadingMusic() == MIX_FADING_OUT) {
    waiting_track = WaitingTrack{
        name, loop,
        SDL_GetTicks64() + static_cast<Uint64>(std::max(config.fade_ms, 0)) + kFadeSlackMs};
    return;
  }
  waiting_track.reset();
  fade_in(name, loop);
}

void Audio::update() {
  if (!waiting_track) return;
  if (Mix_FadingMusic() == MIX_FADING_OUT) {
    // A device that has stopped mixing must not keep the music away for good.
    if (SDL_GetTicks64() < waiting_track->deadline) return;
    Mix_HaltMusic();
  }
  const WaitingTrack track = *waiting_track;
  waiting_track.reset();
  fade_in(track.name, track.loop);
}

void Audio::fade_in(const std::string& name, const bool loop) {
  Mix_FadeInMusic(load_music(name), loop ? kLoopForever : kPlayOnce, config.fade_ms);
}

void Audio::stop_music() {
  waiting_track.reset();
  Mix_FadeOutMusic(config.fade_ms);
  current_track.clear();
}

void Audio::music_volume(const int level) {
  // Clamped so that a level far out of range cannot overflow the scaling.
  const int clamped = std::clamp(level, 0, kMaxLevel);
  Mix_VolumeMusic(clamped * MIX_MAX_VOLUME / kMaxLevel);
}

bool Audio::music_playing() const { return Mix_PlayingMusic() == 1; }
