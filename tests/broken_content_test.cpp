// The whole game played through its real loop on damaged content files: each
// damaged file is reported once on standard error, the game plays on from the
// title through every gate to the trove, and it ends as the program would,
// with exit status 0. Every play runs in a child process, so that its exit
// status and standard error are those of a real run.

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
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "framework/game.h"
#include "game/lock_puzzle.h"
#include "game/puzzle_screen.h"
#include "game/run_generator.h"
#include "game/title_screen.h"
#include "game/trove_screen.h"
#include "tests/drawing_testing.h"
#include "tests/lock_testing.h"
#include "tests/screen_testing.h"

namespace talmeth {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

const std::vector<std::string> kPictures = {"title.png",    "text.png",   "terminal.png",
                                            "magnetic.png", "glyphs.png", "messages.png",
                                            "trove.png"};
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

enum class Damage { CutInHalf, WrongHeader, NotVorbis, Garbage };

std::string DamageName(Damage damage) {
  switch (damage) {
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

void DamageFile(const fs::path& path, Damage damage) {
  Bytes bytes = ReadFile(path);
  switch (damage) {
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
constexpr std::uint32_t kSeed = 20240611;
constexpr int kPlayFailed = 3;

// The program's configuration, at scale 1 and without vsync: nobody watches.
Game::Config ProgramConfig() {
  Game::Config config;
  config.graphics.fullscreen = false;
  config.graphics.vsync = false;
  config.graphics.scale = 1;
  config.graphics.title = "Talmeth";
  config.graphics.width = 256;
  config.graphics.height = 224;
  return config;
}

class KeyboardPlayer {
 public:
  using Direction = LockPuzzle::Direction;

  explicit KeyboardPlayer(Game& game) : game(game) {}

  // One frame of the loop; false once the loop is over.
  bool Frame() {
    now += kFrameMs;
    running_ = running_ && game.step(now);
    return running_;
  }

  void Tap(SDL_Scancode key) {
    Push(SDL_KEYDOWN, key);
    Frame();
    Push(SDL_KEYUP, key);
    Frame();
  }

  // Shifts the cursor's line with the shift button held, and lets the shift
  // finish.
  bool Shift(Direction direction) {
    Push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Tap(DirectionKey(direction));
    Push(SDL_KEYUP, SDL_SCANCODE_SPACE);
    return WaitFor([this] { return Puzzle() != nullptr && !Puzzle()->shifting(); },
                   "the shift never finished");
  }

  // Cursor onto the step's line, the short way round; a step on a line of
  // one cell is passed over: it moves nothing.
  bool PlayStep(const LockPuzzle::Step& step) {
    const LockPuzzle& lock = Puzzle()->puzzle();
    const bool vertical = step.direction == Direction::Up || step.direction == Direction::Down;
    const int size = vertical ? lock.width() : lock.height();
    if ((vertical ? lock.height() : lock.width()) == 1) {
      return true;
    }
    if (step.index < 0 || step.index >= size) {
      return Fail("a step lies outside the lock " + lock.ToString());
    }
    for (int moves = 0; moves <= size; ++moves) {
      const int at = vertical ? Puzzle()->puzzle().cursor_x() : Puzzle()->puzzle().cursor_y();
      if (at == step.index) {
        return Shift(step.direction);
      }
      const bool forward = (step.index - at + size) % size <= size / 2;
      Tap(vertical ? (forward ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT)
                   : (forward ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN));
    }
    return Fail("the cursor never reached its line");
  }

  // Frames until the condition holds; false, with the reason kept, when it
  // never does or the loop ends first.
  template <typename Condition>
  bool WaitFor(Condition condition, const std::string& what) {
    for (int frame = 0; frame < kMaxFramesPerWait; ++frame) {
      if (condition()) {
        return true;
      }
      if (!Frame()) {
        return Fail("the loop ended while waiting: " + what);
      }
    }
    return Fail(what);
  }

  // False, with the reason kept, unless ok.
  bool Check(bool ok, const std::string& what) {
    if (!ok) {
      error_ = what;
    }
    return ok;
  }

  PuzzleScreen* Puzzle() const { return dynamic_cast<PuzzleScreen*>(game.screen()); }
  bool running() const { return running_; }
  const std::string& error() const { return error_; }

 private:
  static SDL_Scancode DirectionKey(Direction direction) {
    switch (direction) {
      case Direction::Up:
        return SDL_SCANCODE_UP;
      case Direction::Down:
        return SDL_SCANCODE_DOWN;
      case Direction::Left:
        return SDL_SCANCODE_LEFT;
      case Direction::Right:
        break;
    }
    return SDL_SCANCODE_RIGHT;
  }

  static void Push(Uint32 type, SDL_Scancode key) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
  }

  bool Fail(const std::string& reason) { return Check(false, reason); }

  Game& game;
  std::uint32_t now = 0;
  bool running_ = true;
  std::string error_;
};

// The first lock, ABA/BAB/ABA, played the long way: a shift that leaves one
// column, a refused shift of that column's one-cell row, a reset, then the
// three shifts that empty it. Every sample of the game is played on the way.
bool PlayFirstGate(KeyboardPlayer& player) {
  using Direction = LockPuzzle::Direction;
  player.Tap(SDL_SCANCODE_UP);
  if (!player.Shift(Direction::Left) ||
      !player.Check(player.Puzzle()->puzzle().width() == 1, "no single column left") ||
      !player.Shift(Direction::Left) ||
      !player.Check(player.Puzzle()->bumping(), "a one-cell row was shifted")) {
    return false;
  }
  player.Tap(SDL_SCANCODE_TAB);
  if (!player.Check(player.Puzzle()->puzzle().width() == 3, "no reset")) {
    return false;
  }
  for (const Direction direction : {Direction::Down, Direction::Right, Direction::Up}) {
    if (!player.Shift(direction)) {
      return false;
    }
  }
  return true;
}

// Plays a whole run: the title, gate 0 by hand, the generated gates by
// undoing the generator's trail, and the trove. Answers what main would.
int PlayWholeGame() {
  Game game(ProgramConfig());
  if (!game.ready()) {
    return 1;
  }
  RunGenerator run(kSeed);
  std::vector<LockPuzzle::Trail> trails;
  run.Generate(&trails);
  if (!testing::WithoutLeakChecks(
          [&game, &run] { return game.start(std::make_unique<TitleScreen>(run)); })) {
    return 1;
  }
  drawing_testing::pin_loaded_libraries();
  KeyboardPlayer player(game);
  const auto fail = [&player](const std::string& where) {
    std::fprintf(stderr, "PLAY FAILED %s: %s\n", where.c_str(), player.error().c_str());
    return kPlayFailed;
  };
  player.Frame();
  player.Tap(SDL_SCANCODE_RETURN);
  if (!player.WaitFor([&player] { return player.Puzzle() != nullptr; }, "no puzzle screen")) {
    return fail("on the title screen");
  }
  for (int gate = 0; gate < static_cast<int>(run.puzzles.size()); ++gate) {
    const std::string where = "at gate " + std::to_string(gate);
    if (gate == 0 && !PlayFirstGate(player)) {
      return fail(where);
    }
    const LockPuzzle::Trail& trail = trails[gate];
    for (auto step = trail.rbegin(); step != trail.rend(); ++step) {
      const LockPuzzle::Direction undo = testing::Opposite(step->direction);
      if (!player.Puzzle()->open() && !player.PlayStep({undo, step->index})) {
        return fail(where);
      }
    }
    if (!player.WaitFor(
            [&player, gate] {
              return player.Puzzle() == nullptr || player.Puzzle()->gate() != gate;
            },
            "the gate never opened")) {
      return fail(where);
    }
  }
  if (dynamic_cast<TroveScreen*>(game.screen()) == nullptr) {
    return fail("after the last gate: no trove screen");
  }
  player.Frame();
  player.Tap(SDL_SCANCODE_RETURN);
  if (player.running() || game.screen() != nullptr) {
    return fail("on the trove screen: a key did not end the game");
  }
  return 0;
}

// ---------------------------------------------------------------------------
// A child process that plays the game in a copy of content/ with some files
// damaged; its exit status and standard error.

struct Outcome {
  int status = -1;
  std::string error_output;
};

class DamagedContent {
 public:
  DamagedContent() {
    std::string pattern = (fs::temp_directory_path() / "talmeth-broken-XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::copy(fs::path(TALMETH_SOURCE_DIR) / "content", root / "content",
             fs::copy_options::recursive);
  }
  ~DamagedContent() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  DamagedContent(const DamagedContent&) = delete;
  DamagedContent& operator=(const DamagedContent&) = delete;

  void Damage(const std::string& file, Damage damage) const {
    DamageFile(root / "content" / file, damage);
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
      fs::current_path(root);
      const int status = PlayWholeGame();
      std::fflush(nullptr);
      std::exit(status);
    }
    close(pipe_ends[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
      outcome.error_output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipe_ends[0]);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -WTERMSIG(wait_status);
    return outcome;
  }

 private:
  fs::path root;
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

void ExpectPlayedThrough(const DamagedContent& content, const std::vector<std::string>& damaged) {
  const Outcome outcome = content.Play();
  ASSERT_EQ(outcome.status, 0) << "standard error of the play:\n" << outcome.error_output;
  const std::vector<std::string> failures = LoadFailures(outcome.error_output);
  for (const std::string& file : damaged) {
    EXPECT_EQ(CountNaming(failures, file), 1) << "messages about " << file << " in:\n"
                                              << outcome.error_output;
  }
  EXPECT_EQ(failures.size(), damaged.size()) << outcome.error_output;
}

struct DamageCase {
  std::string file;
  Damage damage;
};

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
  const DamagedContent content;
  content.Damage(GetParam().file, GetParam().damage);
  ExpectPlayedThrough(content, {GetParam().file});
}

INSTANTIATE_TEST_SUITE_P(EachFile, OneDamagedFile, ::testing::ValuesIn(OneFileCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                           std::string name = info.param.file + "_" + DamageName(info.param.damage);
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

std::vector<std::string> AllFiles() {
  std::vector<std::string> files = kPictures;
  files.insert(files.end(), kSamples.begin(), kSamples.end());
  files.push_back(kMusic);
  return files;
}

TEST(AllFilesDamaged, EachIsReportedOnceAndTheGamePlaysToTheEnd) {
  const DamagedContent content;
  for (const std::string& picture : kPictures) {
    content.Damage(picture, Damage::CutInHalf);
  }
  for (const std::string& sample : kSamples) {
    content.Damage(sample, Damage::WrongHeader);
  }
  content.Damage(kMusic, Damage::NotVorbis);
  ExpectPlayedThrough(content, AllFiles());
}

TEST(AllFilesGarbage, EachIsReportedOnceAndTheGamePlaysToTheEnd) {
  const DamagedContent content;
  for (const std::string& file : AllFiles()) {
    content.Damage(file, Damage::Garbage);
  }
  ExpectPlayedThrough(content, AllFiles());
}

// Without the damage the same play reports nothing: the messages above come
// from the damage, and the scripted play itself reaches the end.
TEST(IntactContent, PlaysToTheEndWithoutMessages) {
  const DamagedContent content;
  ExpectPlayedThrough(content, {});
}

}  // namespace
}  // namespace talmeth
