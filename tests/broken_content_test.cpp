// The whole game played through its real loop on damaged content files: each
// damaged file is named, with what is wrong with it, in the warning that the
// player is shown at start-up, and reported once on standard error where it
// is loaded; the game plays on from the title through every gate to the
// trove, and it ends as the program would, with exit status 0. Every play
// runs in a child process, so that its exit status and standard error are
// those of a real run. Drawing off screen, the warning has no box: its text
// stands on standard error alone.

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/game.h"
#include "game/configuration.h"
#include "game/driving/game_pilot.h"
#include "game/model/run_generator.h"
#include "game/title_screen.h"
#include "tests/drawing_testing.h"
#include "tests/screen_testing.h"
#include "tests/temporary_folder.h"

namespace talmeth {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

const std::vector<std::string> kPictures = {"title.png",    "text.png",   "terminal.png",
                                            "magnetic.png", "glyphs.png", "messages.png",
                                            "trove.png",    "icon.png"};
const std::vector<std::string> kSamples = {"slide.wav", "bump.wav", "clear.wav", "reset.wav"};
const std::string kMusic = "music.ogg";

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// ---------------------------------------------------------------------------
// Damage done to a content file.

enum class Damage { CutInHalf, WrongHeader, NotVorbis, Garbage, Missing, Empty, WrongSize };

std::string DamageName(Damage damage) {
  switch (damage) {
    case Damage::Missing:
      return "Missing";
    case Damage::Empty:
      return "Empty";
    case Damage::WrongSize:
      return "WrongSize";
    case Damage::CutInHalf:
      return "CutInHalf";
    case Damage::WrongHeader:
      return "WrongHeader";
    case Damage::NotVorbis:
      return "NotVorbis";
    case Damage::Garbage:
      break;
  }
  return "Garbage";
}

// The CRC of an Ogg page: CRC-32 with the polynomial 0x04C11DB7, not
// reflected, over the page with its checksum field zeroed.
std::uint32_t OggCrc(const Bytes& page) {
  constexpr std::uint32_t kPolynomial = 0x04C11DB7;
  std::uint32_t crc = 0;
  for (const char byte : page) {
    crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(byte)) << 24;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ kPolynomial : crc << 1;
    }
  }
  return crc;
}

// Turns the first Ogg page's Vorbis identification header into one that
// names another codec, and writes the page's checksum anew: a sound Ogg
// stream that is not Vorbis.
Bytes MakeNotVorbis(Bytes ogg) {
  constexpr std::size_t kSegmentCountAt = 26;
  constexpr std::size_t kHeaderSize = 27;
  constexpr std::size_t kCrcAt = 22;
  const Bytes vorbis("\x01vorbis", 7);
  const Bytes other("\x80theora", 7);
  EXPECT_EQ(ogg.compare(0, 4, "OggS"), 0) << "the music is no Ogg file";
  const auto segments = static_cast<unsigned char>(ogg.at(kSegmentCountAt));
  std::size_t page_size = kHeaderSize + segments;
  for (std::size_t i = 0; i < segments; ++i) {
    page_size += static_cast<unsigned char>(ogg.at(kHeaderSize + i));
  }
  const std::size_t codec = ogg.find(vorbis);
  EXPECT_LT(codec, page_size) << "no Vorbis header on the first page";
  ogg.replace(codec, other.size(), other);
  ogg.replace(kCrcAt, 4, 4, '\0');
  const std::uint32_t crc = OggCrc(ogg.substr(0, page_size));
  for (int i = 0; i < 4; ++i) {
    ogg[kCrcAt + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  }
  return ogg;
}

// A picture of 7 x 5 pixels, which no picture of the game is.
constexpr char kWrongSizePicture[] = "RRRRRRR/RGGGGGR/RGBBBGR/RGGGGGR/RRRRRRR";

void DamageFile(const fs::path& path, Damage damage) {
  if (damage == Damage::Missing) {
    fs::remove(path);
    return;
  }
  if (damage == Damage::WrongSize) {
    drawing_testing::save_png(path.string(), kWrongSizePicture);
    return;
  }
  Bytes bytes = ReadFile(path);
  switch (damage) {
    case Damage::Missing:
    case Damage::WrongSize:
      break;
    case Damage::Empty:
      bytes.clear();
      break;
    case Damage::CutInHalf:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::WrongHeader:
      bytes.replace(0, 12, "JUNK\0\0\0\0JUNK", 12);
      break;
    case Damage::NotVorbis:
      bytes = MakeNotVorbis(bytes);
      break;
    case Damage::Garbage: {
      std::mt19937 noise(static_cast<std::uint32_t>(bytes.size()));
      std::generate(bytes.begin(), bytes.end(), [&noise] { return static_cast<char>(noise()); });
      break;
    }
  }
  WriteFile(path, bytes);
}

// ---------------------------------------------------------------------------
// The game played through its loop with key events, as main runs it.

constexpr std::uint32_t kFrameMs = 16;
constexpr int kMaxFramesPerWait = 2000;
constexpr int kFrameBudget = 100000;
constexpr std::uint32_t kSeed = 20240611;
constexpr int kPlayFailed = 3;

// Holds the shift button with the direction for one frame.
void TapShift(driving::GamePilot& pilot, SDL_Scancode direction) {
  pilot.Tap(SDL_SCANCODE_SPACE);
  pilot.Tap(direction);
  pilot.Step(kFrameMs);
}

bool SettleShift(driving::GamePilot& pilot) {
  for (int frame = 0; frame < kMaxFramesPerWait; ++frame) {
    if (pilot.puzzle() != nullptr && !pilot.puzzle()->shifting()) {
      return true;
    }
    pilot.Step(kFrameMs);
  }
  return false;
}

// The solver plays only shifts that move something and resets each gate
// first; this detour on the first lock, ABA/BAB/ABA, adds the refused shift:
// a shift of the middle row leaves one column, whose one-cell row then
// bumps. With it every sample of the game is played. The title is shown for a
// frame first. Empty when all went so.
std::string PlayIntoABump(driving::GamePilot& pilot) {
  pilot.Step(kFrameMs);
  pilot.Tap(SDL_SCANCODE_RETURN);
  pilot.Step(kFrameMs);
  if (pilot.puzzle() == nullptr) {
    return "no puzzle screen after the title";
  }
  pilot.Tap(SDL_SCANCODE_UP);
  pilot.Step(kFrameMs);
  TapShift(pilot, SDL_SCANCODE_LEFT);
  if (!SettleShift(pilot) || pilot.puzzle()->puzzle().width() != 1) {
    return "the middle row's shift left no single column";
  }
  TapShift(pilot, SDL_SCANCODE_LEFT);
  if (!pilot.puzzle()->animation().shaking()) {
    return "a row of one cell was not refused";
  }
  return "";
}

// Plays a whole run through the loop: the title, the detour above, every
// gate by its known way, the trove. Answers what main would.
int PlayWholeGame() {
  Game::Config config = Configuration();
  config.graphics.vsync = false;
  config.graphics.scale = 1;
  Game game(config);
  if (!game.ready()) {
    return 1;
  }
  RunGenerator run(kSeed);
  run.Generate();
  // Loading the GL driver leaks in modules it unloads again, which
  // LeakSanitizer cannot name; pinned after that, later ones keep their names.
  if (!testing::WithoutLeakChecks(
          [&game, &run] { return game.start(std::make_unique<TitleScreen>(run)); })) {
    return 1;
  }
  drawing_testing::pin_loaded_libraries();
  driving::GamePilot pilot(game, run.ways, 0);
  const auto fail = [](const std::string& why) {
    std::fprintf(stderr, "PLAY FAILED: %s\n", why.c_str());
    return kPlayFailed;
  };
  const std::string detour = PlayIntoABump(pilot);
  if (!detour.empty()) {
    return fail(detour);
  }
  bool saw_trove = false;
  for (int frame = 0; frame < kFrameBudget; ++frame) {
    if (pilot.on_trove() && !saw_trove) {
      saw_trove = true;  // shown for one frame before a key ends it
    } else if (pilot.PlanSolverFrame() == driving::GamePilot::Plan::Stuck) {
      return fail("the way leaves gate " + std::to_string(pilot.puzzle()->gate()) + " closed");
    }
    if (!pilot.Step(kFrameMs)) {
      return saw_trove && game.screen() == nullptr ? 0 : fail("the loop ended before the trove");
    }
  }
  return fail("the game did not end within " + std::to_string(kFrameBudget) + " frames");
}

// ---------------------------------------------------------------------------
// A child process that plays the game in a copy of content/ with some files
// damaged; its exit status and standard error.

std::string ReadAll(int fd) {
  std::string all;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    all.append(buffer, static_cast<std::size_t>(got));
  }
  return all;
}

struct Outcome {
  int status = -1;
  std::string error_output;
};

class DamagedContent {
 public:
  DamagedContent() {
    fs::copy(fs::path(TALMETH_SOURCE_DIR) / "content", folder.path() / "content",
             fs::copy_options::recursive);
  }

  void Damage(const std::string& file, Damage damage) const {
    DamageFile(folder.path() / "content" / file, damage);
  }

  Outcome Play() const {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
      return {};
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_ends[0]);
      dup2(pipe_ends[1], STDERR_FILENO);
      fs::current_path(folder.path());
      const int status = PlayWholeGame();
      std::fflush(nullptr);
      std::exit(status);
    }
    close(pipe_ends[1]);
    Outcome outcome;
    outcome.error_output = ReadAll(pipe_ends[0]);
    close(pipe_ends[0]);
    int wait_status = 0;
    if (child < 0 || waitpid(child, &wait_status, 0) != child) {
      return outcome;
    }
    outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -WTERMSIG(wait_status);
    return outcome;
  }

 private:
  const testing::TemporaryFolder folder;
};

bool IsLoadFailure(const std::string& line) {
  return line.rfind("Unable to load ", 0) == 0 || line.rfind("Couldn't load sample ", 0) == 0 ||
         line.rfind("Couldn't load music ", 0) == 0;
}

std::vector<std::string> LoadFailures(const std::string& error_output) {
  std::vector<std::string> failures;
  std::istringstream lines(error_output);
  for (std::string line; std::getline(lines, line);) {
    if (IsLoadFailure(line)) {
      failures.push_back(line);
    }
  }
  return failures;
}

int CountNaming(const std::vector<std::string>& lines, const std::string& file) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&file](const std::string& l) {
    return l.find(" " + file + ":") != std::string::npos ||
           l.find("/" + file + ":") != std::string::npos;
  }));
}

// The warning's lines that name a file: "  name: what is wrong".
std::vector<std::string> WarningLines(const std::string& error_output) {
  std::vector<std::string> named;
  std::istringstream lines(error_output);
  bool in_warning = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("missing or damaged:") != std::string::npos) {
      in_warning = true;
    } else if (in_warning && line.rfind("  ", 0) == 0 && line.find(": ") != std::string::npos) {
      named.push_back(line);
    } else {
      in_warning = false;
    }
  }
  return named;
}

// What the warning says of a file damaged so: the start of its line.
std::string WarnedAs(const std::string& file, Damage damage) {
  const std::string start = "  " + file + ": ";
  switch (damage) {
    case Damage::Missing:
      return start + "missing";
    case Damage::Empty:
      return start + "empty";
    case Damage::WrongSize:
      return start + "7 x 5 pixels, where the game draws it at ";
    case Damage::CutInHalf:
    case Damage::WrongHeader:
    case Damage::NotVorbis:
    case Damage::Garbage:
      break;
  }
  return start + "damaged, not ";
}

struct DamageCase {
  std::string file;
  Damage damage;
};

// A picture of the wrong size loads, and only the warning tells of it; the
// window's icon may be of any size.
bool Loads(const DamageCase& damaged) { return damaged.damage == Damage::WrongSize; }
bool Warned(const DamageCase& damaged) {
  return !(damaged.damage == Damage::WrongSize && damaged.file == "icon.png");
}

void ExpectPlayedThrough(const DamagedContent& content, const std::vector<DamageCase>& damaged) {
  const Outcome outcome = content.Play();
  ASSERT_EQ(outcome.status, 0) << "standard error of the play:\n" << outcome.error_output;
  const std::vector<std::string> failures = LoadFailures(outcome.error_output);
  const std::vector<std::string> warned = WarningLines(outcome.error_output);
  std::size_t load_failures = 0;
  std::size_t warnings = 0;
  for (const DamageCase& file : damaged) {
    const int expected_failures = Loads(file) ? 0 : 1;
    load_failures += static_cast<std::size_t>(expected_failures);
    EXPECT_EQ(CountNaming(failures, file.file), expected_failures)
        << "messages about " << file.file << " in:\n"
        << outcome.error_output;
    if (Warned(file)) {
      ++warnings;
      const std::string expected = WarnedAs(file.file, file.damage);
      EXPECT_EQ(std::count_if(
                    warned.begin(), warned.end(),
                    [&expected](const std::string& line) { return line.rfind(expected, 0) == 0; }),
                1)
          << "no warning line beginning '" << expected << "' in:\n"
          << outcome.error_output;
    }
  }
  EXPECT_EQ(failures.size(), load_failures) << outcome.error_output;
  EXPECT_EQ(warned.size(), warnings) << outcome.error_output;
}

// The game played with every one of the files damaged as given.
void ExpectPlayedThroughDamaged(const std::vector<DamageCase>& damaged) {
  const DamagedContent content;
  for (const DamageCase& file : damaged) {
    content.Damage(file.file, file.damage);
  }
  ExpectPlayedThrough(content, damaged);
}

std::vector<DamageCase> OneFileCases() {
  std::vector<DamageCase> cases;
  for (const std::string& picture : kPictures) {
    cases.push_back({picture, Damage::CutInHalf});
  }
  for (const std::string& sample : kSamples) {
    cases.push_back({sample, Damage::WrongHeader});
  }
  cases.push_back({kMusic, Damage::NotVorbis});
  for (const std::string& file : {kPictures[0], kSamples[0], kMusic}) {
    cases.push_back({file, Damage::Garbage});
  }
  return cases;
}

class OneDamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(OneDamagedFile, IsReportedOnceAndTheGamePlaysToTheEnd) {
  ExpectPlayedThroughDamaged({GetParam()});
}

std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info) {
  std::string name = info.param.file + "_" + DamageName(info.param.damage);
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachFile, OneDamagedFile, ::testing::ValuesIn(OneFileCases()), CaseName);

// Each kind of picture (a backdrop, a font, a sheet of cells, a column of
// messages, the window's icon) and of sound, missing, empty, of random bytes
// and, for the pictures, of the wrong size.
std::vector<DamageCase> EveryKindCases() {
  std::vector<DamageCase> cases;
  for (const char* picture : {"title.png", "text.png", "glyphs.png", "messages.png", "icon.png"}) {
    for (const Damage damage :
         {Damage::Missing, Damage::Empty, Damage::Garbage, Damage::WrongSize}) {
      cases.push_back({picture, damage});
    }
  }
  for (const std::string& sound : {kSamples[1], kMusic}) {
    for (const Damage damage : {Damage::Missing, Damage::Empty, Damage::Garbage}) {
      cases.push_back({sound, damage});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachKind, OneDamagedFile, ::testing::ValuesIn(EveryKindCases()), CaseName);

std::vector<std::string> AllFiles() {
  std::vector<std::string> files = kPictures;
  files.insert(files.end(), kSamples.begin(), kSamples.end());
  files.push_back(kMusic);
  return files;
}

std::vector<DamageCase> AllDamaged(const std::vector<std::string>& files, Damage damage) {
  std::vector<DamageCase> cases;
  for (const std::string& file : files) {
    cases.push_back({file, damage});
  }
  return cases;
}

TEST(AllFilesDamaged, EachIsReportedOnceAndTheGamePlaysToTheEnd) {
  std::vector<DamageCase> damaged = AllDamaged(kPictures, Damage::CutInHalf);
  const std::vector<DamageCase> samples = AllDamaged(kSamples, Damage::WrongHeader);
  damaged.insert(damaged.end(), samples.begin(), samples.end());
  damaged.push_back({kMusic, Damage::NotVorbis});
  ExpectPlayedThroughDamaged(damaged);
}

TEST(AllFilesGarbage, EachIsReportedOnceAndTheGamePlaysToTheEnd) {
  ExpectPlayedThroughDamaged(AllDamaged(AllFiles(), Damage::Garbage));
}

TEST(AllFilesMissing, EachIsReportedOnceAndTheGamePlaysToTheEnd) {
  ExpectPlayedThroughDamaged(AllDamaged(AllFiles(), Damage::Missing));
}

// The check looks over every file the game reads, and only those: the
// content folder holds no other picture or sound.
TEST(ContentFiles, AreTheFilesOfTheContentFolder) {
  std::vector<std::string> listed;
  for (const ContentCheck::File& file : ContentFiles()) {
    listed.push_back(file.name);
  }
  std::vector<std::string> present;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(TALMETH_SOURCE_DIR) / "content")) {
    const std::string ending = entry.path().extension().string();
    if (ending == ".png" || ending == ".wav" || ending == ".ogg") {
      present.push_back(entry.path().filename().string());
    }
  }
  std::sort(listed.begin(), listed.end());
  std::sort(present.begin(), present.end());
  EXPECT_EQ(listed, present);
  std::vector<std::string> played = AllFiles();
  std::sort(played.begin(), played.end());
  EXPECT_EQ(listed, played);
}

// Without the damage the same play reports nothing: the messages above come
// from the damage, and the scripted play itself reaches the end.
TEST(IntactContent, PlaysToTheEndWithoutMessages) {
  const DamagedContent content;
  ExpectPlayedThrough(content, {});
}

}  // namespace
}  // namespace talmeth
