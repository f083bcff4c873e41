// What the start-up check of the content folder costs on the game's own
// content: every picture and sound read and decoded, the music's headers
// read, with the mixer open as the game has it, and without a sound device.
// Run with SDL_AUDIODRIVER=dummy where there is no sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/content_check.h"
#include "game/configuration.h"

namespace {

const std::string kFolder = TALMETH_SOURCE_DIR "/content/";

// Only the files of one kind, by their ending; all of them for an empty one.
std::vector<ContentCheck::File> FilesEndingIn(const std::string& ending) {
  std::vector<ContentCheck::File> files;
  for (const ContentCheck::File& file : talmeth::ContentFiles()) {
    if (file.name.size() >= ending.size() &&
        file.name.compare(file.name.size() - ending.size(), ending.size(), ending) == 0) {
      files.push_back(file);
    }
  }
  return files;
}

void CheckContent(benchmark::State& state, const std::string& ending, bool mixer_open) {
  if (mixer_open && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    state.SkipWithError(Mix_GetError());
    return;
  }
  const std::vector<ContentCheck::File> files = FilesEndingIn(ending);
  for (auto _ : state) {
    const std::vector<ContentCheck::Problem> problems = ContentCheck::run(kFolder, files);
    if (!problems.empty()) {
      state.SkipWithError((problems.front().name + ": " + problems.front().what).c_str());
      break;
    }
    benchmark::DoNotOptimize(problems.data());
  }
  if (mixer_open) {
    Mix_CloseAudio();
  }
}

BENCHMARK_CAPTURE(CheckContent, AllFiles, std::string(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckContent, AllFilesWithoutSound, std::string(), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckContent, Pictures, std::string(".png"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckContent, Samples, std::string(".wav"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckContent, Music, std::string(".ogg"), true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SDL_Init(SDL_INIT_AUDIO);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
