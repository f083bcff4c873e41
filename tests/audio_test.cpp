#include "framework/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/temporary_folder.h"
#include "tests/wait_until.h"

namespace {

namespace fs = std::filesystem;
using talmeth::testing::kWaitDeadline;
using talmeth::testing::TemporaryFolder;
using talmeth::testing::WaitUntil;

const fs::path kDataDir = TALMETH_TEST_DATA_DIR;
// A one-second 440 Hz tone at half scale, and half a second of the same as Ogg.
const char* const kToneWav = "tone.wav";
const char* const kToneOgg = "tone.ogg";
constexpr int kMixerChannels = 8;
constexpr int kShortFadeMs = 100;

// Where SDL's disk driver writes; none when empty. Windows has neither
// setenv nor unsetenv, and an empty value given to _putenv_s removes one.
void set_disk_audio_file(const std::string& file) {
#ifdef _WIN32
  _putenv_s("SDL_DISKAUDIOFILE", file.c_str());
#else
  if (file.empty()) {
    unsetenv("SDL_DISKAUDIOFILE");
  } else {
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
#endif
}

std::string stderr_of(const std::function<void()>& action) {
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}

// Runs each test in a fresh working directory of its own, so that
// "content/" holds exactly the files the test puts there.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(folder.path() / "content"); }

  // Before the folder goes: Windows removes no file that is still open.
  void TearDown() override {
    audio.reset();
    SDL_Quit();
  }

  // driver overrides the environment's audio driver for this test.
  void start(const Audio::Config& config = {}, const char* const driver = nullptr) {
    if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    SDL_Init(SDL_INIT_AUDIO);
    audio = std::make_unique<Audio>(config);
  }

  static Audio::Config short_fades() {
    Audio::Config config;
    config.fade_ms = kShortFadeMs;
    return config;
  }

  void add_content(const char* const data_file, const std::string& name) const {
    fs::copy_file(kDataDir / data_file, folder.path() / "content" / name);
  }

  void write_content(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder.path() / "content" / name, std::ios::binary) << bytes;
  }

  void remove_content(const std::string& name) const {
    fs::remove(folder.path() / "content" / name);
  }

  const TemporaryFolder folder{TemporaryFolder::Working::Entered};
  std::unique_ptr<Audio> audio;
};

TEST_F(AudioTest, EachSampleIsLoadedOnceAndKeptForTheWholeRun) {
  start();
  add_content(kToneWav, "slide.wav");
  const std::string messages = stderr_of([&] {
    Mix_Chunk* const chunk = audio->load_chunk("slide.wav");
    ASSERT_NE(chunk, nullptr);
    remove_content("slide.wav");
    audio->play_sample("slide.wav");
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(audio->load_chunk("slide.wav"), chunk);
  });
  EXPECT_EQ(messages, "");
}

TEST_F(AudioTest, EachMusicIsLoadedOnceAndKeptForTheWholeRun) {
  start();
  add_content(kToneOgg, "music.ogg");
  Mix_Music* const track = audio->load_music("music.ogg");
  ASSERT_NE(track, nullptr);
  // The music streams from its file, and Windows refuses to remove a file
  // that is open; where the file can go, it goes.
  std::error_code held_open;
  fs::remove(folder.path() / "content" / "music.ogg", held_open);
  EXPECT_EQ(audio->load_music("music.ogg"), track);
  audio->play_music("music.ogg", true);
  EXPECT_TRUE(audio->music_playing());
}

TEST_F(AudioTest, FailedLoadIsReportedOnceWithItsFullPathAndNeverRetried) {
  start();
  write_content("noise.wav", "not a sound");
  write_content("noise.ogg", "not a sound");
  const auto use_sample = [](Audio& a, const std::string& name) {
    a.play_sample(name);
    return a.load_chunk(name) == nullptr;
  };
  const auto use_music = [](Audio& a, const std::string& name) {
    a.stop_music();
    a.play_music(name, true);
    return a.load_music(name) == nullptr && !a.music_playing();
  };
  const struct {
    const char* name;
    std::function<bool(Audio&, const std::string&)> use;
    const char* expected_prefix;
  } cases[] = {
      {"missing.wav", use_sample, "Couldn't load sample content/missing.wav: "},
      {"noise.wav", use_sample, "Couldn't load sample content/noise.wav: "},
      {"missing.ogg", use_music, "Couldn't load music content/missing.ogg: "},
      {"noise.ogg", use_music, "Couldn't load music content/noise.ogg: "},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string first = stderr_of([&] { EXPECT_TRUE(test.use(*audio, test.name)); });
    ASSERT_FALSE(first.empty());
    const std::string prefix = test.expected_prefix;
    EXPECT_EQ(first.substr(0, prefix.size()), prefix);
    EXPECT_GT(first.size(), prefix.size() + 1) << "no reason given";
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1);
    EXPECT_EQ(first.back(), '\n');

    remove_content(test.name);
    add_content(fs::path(test.name).extension() == ".wav" ? kToneWav : kToneOgg, test.name);
    const std::string later = stderr_of([&] { EXPECT_TRUE(test.use(*audio, test.name)); });
    EXPECT_EQ(later, "");
  }
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, MissingFileNamesTheFileThatCouldNotBeOpened) {
  start();
  EXPECT_EQ(stderr_of([&] { audio->play_sample("bump.wav"); }),
            "Couldn't load sample content/bump.wav: Couldn't open content/bump.wav\n");
}

TEST_F(AudioTest, NinthSampleIsNotHeardAndDoesNotCutTheOthersOff) {
  start();
  add_content(kToneWav, "slide.wav");
  for (int i = 0; i < kMixerChannels; ++i) audio->play_sample("slide.wav");
  EXPECT_EQ(Mix_Playing(-1), kMixerChannels);
  audio->play_sample("slide.wav");
  EXPECT_EQ(Mix_Playing(-1), kMixerChannels);
  audio->stop_samples();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, CurrentTrackIsNeitherRestartedNorFadedAgain) {
  start(short_fades());
  add_content(kToneOgg, "music.ogg");
  audio->play_music("music.ogg", true);
  EXPECT_TRUE(audio->music_playing());
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
  ASSERT_TRUE(WaitUntil([] { return Mix_FadingMusic() == MIX_NO_FADING; }));

  audio->play_music("music.ogg", true);
  EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
  EXPECT_TRUE(audio->music_playing());
}

TEST_F(AudioTest, TrackThatHasEndedIsNotRestartedByTheSameName) {
  start(short_fades());
  add_content(kToneOgg, "music.ogg");
  audio->play_music("music.ogg", false);
  EXPECT_TRUE(audio->music_playing());
  ASSERT_TRUE(WaitUntil([&] { return !audio->music_playing(); }));
  audio->play_music("music.ogg", false);
  EXPECT_FALSE(audio->music_playing());
}

TEST_F(AudioTest, StoppedTrackFadesOutAndStartsAgainWithAFadeIn) {
  start(short_fades());
  add_content(kToneOgg, "music.ogg");
  audio->play_music("music.ogg", true);
  ASSERT_TRUE(WaitUntil([] { return Mix_FadingMusic() == MIX_NO_FADING; }));

  audio->stop_music();
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
  audio->play_music("music.ogg", true);
  ASSERT_TRUE(WaitUntil([&] {
    audio->update();
    return Mix_FadingMusic() == MIX_FADING_IN;
  }));
  EXPECT_TRUE(audio->music_playing());

  audio->stop_music();
  ASSERT_TRUE(WaitUntil([&] { return !audio->music_playing(); }));
}

// The game's loop goes on while the music fades: the track asked for during
// a fade-out waits for it in the loop's updates, not in play_music.
TEST_F(AudioTest, TrackAskedForDuringAFadeOutStartsAfterItWithoutHoldingTheCallerUp) {
  // A play_music that waited for the fade-out would take nearly all of it;
  // one that does not takes well under a millisecond. Half of a long fade
  // tells the two apart even when a loaded machine stalls the test a while.
  constexpr int kLongFadeMs = 2000;
  const auto held_up_at_most = std::chrono::milliseconds(kLongFadeMs / 2);
  const auto faded_out_at_least = std::chrono::milliseconds(kLongFadeMs * 3 / 5);
  Audio::Config config;
  config.fade_ms = kLongFadeMs;
  start(config);
  add_content(kToneOgg, "music.ogg");
  audio->play_music("music.ogg", true);
  ASSERT_TRUE(WaitUntil([] { return Mix_FadingMusic() == MIX_NO_FADING; }));
  audio->stop_music();
  ASSERT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);

  const auto asked = std::chrono::steady_clock::now();
  audio->play_music("music.ogg", true);
  audio->update();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, held_up_at_most);
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT) << "started before the fade-out ended";

  ASSERT_TRUE(WaitUntil([&] {
    audio->update();
    return Mix_FadingMusic() != MIX_FADING_OUT;
  }));
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
  EXPECT_GE(std::chrono::steady_clock::now() - asked, faded_out_at_least)
      << "the fade-out was cut short";

  // Stopping again before it starts keeps it from starting at all.
  audio->stop_music();
  audio->play_music("music.ogg", true);
  audio->stop_music();
  ASSERT_TRUE(WaitUntil([&] {
    audio->update();
    return !audio->music_playing();
  }));
}

TEST_F(AudioTest, AnotherTrackReplacesTheCurrentOne) {
  start(short_fades());
  add_content(kToneOgg, "music.ogg");
  add_content(kToneOgg, "other.ogg");
  audio->play_music("music.ogg", true);
  ASSERT_TRUE(WaitUntil([] { return Mix_FadingMusic() == MIX_NO_FADING; }));
  audio->play_music("other.ogg", true);
  EXPECT_TRUE(audio->music_playing());
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
}

TEST_F(AudioTest, MusicVolumeScalesTheLevelAndKeepsItInRange) {
  start();
  const struct {
    int level;
    int volume;
  } cases[] = {
      {10, 128}, {5, 64}, {1, 12},        {0, 0},       {9, 115},
      {11, 128}, {-1, 0}, {INT_MAX, 128}, {INT_MIN, 0},
  };
  for (const auto& [level, volume] : cases) {
    SCOPED_TRACE(level);
    audio->music_volume(level);
    EXPECT_EQ(Mix_VolumeMusic(-1), volume);
  }
}

TEST_F(AudioTest, RandomSampleInsertsTheVariantNumberBeforeTheLastDot) {
  start();
  const struct {
    const char* name;
    int count;
    const char* expected_path;
  } cases[] = {
      {"bump.wav", 1, "content/bump0.wav"},
      {"v1.2.wav", 1, "content/v1.20.wav"},
      {".wav", 1, "content/0.wav"},
  };
  for (const auto& [name, count, expected_path] : cases) {
    SCOPED_TRACE(name);
    const std::string messages = stderr_of([&] { audio->play_random_sample(name, count); });
    EXPECT_NE(messages.find(std::string("sample ") + expected_path + ": "), std::string::npos)
        << messages;
  }
}

TEST_F(AudioTest, RandomSampleWithCountOnePlaysVariantZero) {
  start();
  add_content(kToneWav, "bump0.wav");
  const std::string messages = stderr_of([&] { audio->play_random_sample("bump.wav", 1); });
  EXPECT_EQ(messages, "");
  EXPECT_EQ(Mix_Playing(-1), 1);
  remove_content("bump0.wav");
  EXPECT_NE(audio->load_chunk("bump0.wav"), nullptr);
}

TEST_F(AudioTest, RandomSampleReachesEveryVariantAndNoOther) {
  start();
  constexpr int kDraws = 80;
  const std::string messages = stderr_of([&] {
    for (int i = 0; i < kDraws; ++i) audio->play_random_sample("bump.wav", 3);
  });
  std::set<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = messages.find('\n', begin)) != std::string::npos; begin = end + 1) {
    const std::string line = messages.substr(begin, end - begin);
    lines.insert(line.substr(0, line.find(": ")));
  }
  EXPECT_EQ(lines, (std::set<std::string>{"Couldn't load sample content/bump0.wav",
                                          "Couldn't load sample content/bump1.wav",
                                          "Couldn't load sample content/bump2.wav"}));
}

TEST_F(AudioTest, RandomSampleWithoutVariantsPlaysNothing) {
  start();
  add_content(kToneWav, "bump.wav");
  add_content(kToneWav, "bump0.wav");
  const struct {
    const char* name;
    int count;
  } cases[] = {{"bump.wav", 0}, {"bump.wav", -1}, {"bump.wav", INT_MIN}, {"bump", 1}, {"", 1}};
  for (const auto& [name, count] : cases) {
    SCOPED_TRACE(std::string(name) + " x" + std::to_string(count));
    EXPECT_EQ(stderr_of([&] { audio->play_random_sample(name, count); }), "");
    EXPECT_EQ(Mix_Playing(-1), 0);
  }
}

TEST_F(AudioTest, DestroyingTheAudioClosesTheMixer) {
  start();
  add_content(kToneWav, "slide.wav");
  add_content(kToneOgg, "music.ogg");
  stderr_of([&] {
    audio->play_sample("slide.wav");
    audio->play_sample("missing.wav");
    audio->play_music("music.ogg", true);
    audio->load_music("missing.ogg");
  });
  ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  audio.reset();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  audio = std::make_unique<Audio>(Audio::Config{});
  EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

// One line says that the game plays silently and why; no sound is called
// missing, and nothing else happens.
TEST_F(AudioTest, WithoutAnAudioDeviceOneLineSaysSoAndNoSoundIsCalledMissing) {
  const std::string opening = stderr_of([&] { start(Audio::Config{}, "no-such-driver"); });
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  const std::string prefix = "No sound: the audio device could not be opened (";
  EXPECT_EQ(opening.rfind(prefix, 0), 0u) << opening;
  EXPECT_GT(opening.size(), prefix.size() + std::string("); playing silently\n").size())
      << "SDL's reason is given: " << opening;
  EXPECT_NE(opening.find("); playing silently\n"), std::string::npos) << opening;
  EXPECT_EQ(std::count(opening.begin(), opening.end(), '\n'), 1) << opening;
  add_content(kToneWav, "slide.wav");
  add_content(kToneWav, "bump0.wav");
  add_content(kToneOgg, "music.ogg");

  const auto play_everything = [&] {
    audio->play_sample("slide.wav");
    audio->play_random_sample("bump.wav", 1);
    audio->play_music("music.ogg", true);
    audio->music_volume(5);
    EXPECT_FALSE(audio->music_playing());
    audio->stop_samples();
    audio->stop_music();
  };
  EXPECT_EQ(stderr_of(play_everything), "");
  EXPECT_EQ(stderr_of(play_everything), "");
}

// The game never reopens the mixer, but a second Audio in one process (tests,
// tools) may find the device gone.
TEST_F(AudioTest, MixerThatFailsToReopenIsLeftAlone) {
  start();
  audio.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  audio = std::make_unique<Audio>(Audio::Config{});
  ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  audio->stop_samples();
  audio->stop_music();
  EXPECT_FALSE(audio->music_playing());
  audio.reset();
}

// The disk driver writes the mixed output, signed 16-bit stereo, to a file.
class AudioOutputTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    output = folder.path() / "output.raw";
    set_disk_audio_file(output.string());
  }

  void TearDown() override {
    Mix_SetPostMix(nullptr, nullptr);
    set_disk_audio_file("");
    AudioTest::TearDown();
  }

  // What the mixer has handed the driver, counted as it goes. The driver
  // writes each buffer as soon as it is mixed, and the file cannot be read
  // while the driver holds it on every platform (Windows shares no file open
  // for writing), so the tests wait on this count and read the file once the
  // device is closed.
  struct Mixed {
    std::atomic<bool> heard{false};
    std::atomic<std::size_t> sound{0};  // samples from the first sound on
  };

  static void count_sound(void* mixed_so_far, Uint8* stream, const int length) {
    auto& mixed = *static_cast<Mixed*>(mixed_so_far);
    const std::size_t samples = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    std::size_t first = 0;
    if (!mixed.heard) {
      std::int16_t sample = 0;
      while (first < samples) {
        std::memcpy(&sample, stream + first * sizeof sample, sizeof sample);
        if (sample != 0) break;
        ++first;
      }
      if (first == samples) return;
      mixed.heard = true;
    }
    mixed.sound += samples - first;
  }

  void start(const Audio::Config& config = {}) {
    AudioTest::start(config, "disk");
    Mix_SetPostMix(count_sound, &mixed);
  }

  // What the driver has written, once the device is closed.
  std::vector<std::int16_t> read_output() const {
    std::ifstream file(output, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t),
                reinterpret_cast<char*>(samples.data()));
    return samples;
  }

  // Closes the device so that everything mixed so far is in the file.
  std::vector<std::int16_t> stop_and_read() {
    audio.reset();
    return read_output();
  }

  // The driver plays in real time: waits until at least ms of output from
  // the first sound on has been mixed, and says how much had been if that
  // did not come within the deadline.
  ::testing::AssertionResult wait_for_sound(const int ms) const {
    if (WaitUntil([&] { return mixed.sound >= samples_in(ms); })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the mixer gave " << mixed.sound << " samples from its first sound on, not the "
           << samples_in(ms) << " of " << ms << " ms, after " << kWaitDeadline.count() << " s";
  }

  // Stereo: two samples a frame.
  static std::size_t samples_in(const int ms) {
    return static_cast<std::size_t>(ms) * Audio::Config{}.frequency / 1000 * 2;
  }

  // Loudest sample in the stretch [from_ms, to_ms) after the first sound.
  static int peak(const std::vector<std::int16_t>& samples, const std::size_t onset,
                  const int from_ms, const int to_ms) {
    const auto at = [&](const int ms) { return std::min(samples.size(), onset + samples_in(ms)); };
    int loudest = 0;
    for (std::size_t i = at(from_ms); i < at(to_ms); ++i)
      loudest = std::max(loudest, std::abs(samples[i]));
    return loudest;
  }

  static std::size_t onset(const std::vector<std::int16_t>& samples) {
    const auto first = std::find_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
    return static_cast<std::size_t>(first - samples.begin());
  }

  fs::path output;
  Mixed mixed;
};

TEST_F(AudioOutputTest, PlayedSampleIsMixedIntoTheOutput) {
  start();
  add_content(kToneWav, "slide.wav");
  audio->play_sample("slide.wav");
  constexpr int kHeardMs = 300;
  ASSERT_TRUE(wait_for_sound(kHeardMs));
  const std::vector<std::int16_t> samples = stop_and_read();
  ASSERT_LT(onset(samples), samples.size()) << "only silence was written";
  EXPECT_GT(peak(samples, onset(samples), 0, kHeardMs), 8000);
}

TEST_F(AudioOutputTest, MusicRisesOverTheFadeIn) {
  start();
  add_content(kToneOgg, "music.ogg");
  audio->play_music("music.ogg", true);
  constexpr int kSettledFromMs = 700;
  constexpr int kSettledToMs = 900;
  ASSERT_TRUE(wait_for_sound(kSettledToMs));
  const std::vector<std::int16_t> samples = stop_and_read();
  const std::size_t begin = onset(samples);
  ASSERT_LT(begin, samples.size()) << "only silence was written";
  const int early = peak(samples, begin, 0, 60);
  const int settled = peak(samples, begin, kSettledFromMs, kSettledToMs);
  EXPECT_GT(settled, 8000);
  EXPECT_LT(early * 3, settled);
}

}  // namespace
