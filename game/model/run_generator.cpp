#include "game/model/run_generator.h"

#include <array>
#include <optional>
#include <string_view>

#include "game/model/known_way.h"

namespace talmeth {

namespace {

struct Gate {
  std::string_view name;
  int width;
  int height;
  int glyphs;
  // The solutions the gate's is drawn from, in the order of the draw.
  std::array<std::string_view, 3> patterns;
  int pattern_count;
};

// Gate 0 is fixed; the sizes and glyph counts of the others are what their
// locks are grown to.
constexpr std::array<Gate, kGateCount> kGates = {{
    {"Threshold", 3, 3, 2, {""}, 1},
    {"Pilgrimage", 3, 3, 4, {"AB"}, 1},
    {"Ascent", 3, 3, 4, {"A/B"}, 1},
    {"Thread", 4, 4, 4, {"A/B/C", "ABC"}, 2},
    {"Sentinel", 5, 5, 4, {"AB/CD"}, 1},
    {"Omen", 6, 6, 5, {"A/E/C/D", "AB/ED", "EBCD"}, 3},
    {"Absolute", 7, 7, 6, {"ABC/DEF", "AB/CD/EF"}, 2},
    {"Synthesis", 8, 8, 6, {"ABC/DCE/BDE"}, 1},
}};

constexpr std::string_view kFirstLock = "ABA/BAB/ABA";
// Three column shifts open the fixed first lock.
const LockPuzzle::Trail kFirstLockWay = {{LockPuzzle::Direction::Up, 0},
                                         {LockPuzzle::Direction::Down, 1},
                                         {LockPuzzle::Direction::Up, 0}};
constexpr std::string_view kUnknownGate = "Unknown";
// Generations of one gate that may give up before the gate is given up on.
// A real gate gives up about once in many thousand runs, so this is only
// ever reached by a template that cannot be grown at all.
constexpr int kMaxGenerations = 100;

// Every built-in text is valid, which a test holds to; were one not, it
// would still give a lock.
LockPuzzle Parse(const std::string_view text) {
  return LockPuzzle::FromString(text).value_or(LockPuzzle());
}

}  // namespace

RunGenerator::RunGenerator(const std::uint32_t seed) : rng(seed), seed_(seed) {}

void RunGenerator::Generate(std::vector<LockPuzzle::Trail>* trails) {
  GenerateSolutions();
  GeneratePuzzles(trails);
}

void RunGenerator::GenerateSolutions() {
  for (int g = 0; g < static_cast<int>(kGates.size()); ++g) {
    solutions.push_back(Parse(DrawSolution(g)));
  }
}

// Gates with one solution take no draw.
std::string RunGenerator::DrawSolution(const int gate) {
  const Gate& g = kGates[gate];
  const int index = g.pattern_count > 1 ? Uniform(rng, 0, g.pattern_count - 1) : 0;
  return std::string(g.patterns[index]);
}

std::vector<std::string> RunGenerator::SolutionTexts(const int gate) {
  if (gate < 0 || gate >= static_cast<int>(kGates.size())) {
    return {};
  }
  const Gate& g = kGates[gate];
  return {g.patterns.begin(), g.patterns.begin() + g.pattern_count};
}

std::string RunGenerator::FirstLockText() { return std::string(kFirstLock); }

int RunGenerator::GlyphCount(const int gate) {
  return gate < 0 || gate >= static_cast<int>(kGates.size()) ? 0 : kGates[gate].glyphs;
}

// A generation that gives up is run again on the same gate from where the
// generator stands, so that every gate gets a lock and the run stays a
// function of the seed. So is one whose way back does not open the lock: the
// way is checked as it is made, so that a broken generator shows at once and
// never as a wrong hint. A template that never grows would be retried
// forever: after kMaxGenerations the gate's lock is its solution, a gate
// that opens as soon as it is shown, and the game goes on.
void RunGenerator::GeneratePuzzles(std::vector<LockPuzzle::Trail>* trails) {
  puzzles.push_back(Parse(kFirstLock));
  ways.push_back(
      CheckedWay(puzzles.back(), solutions.empty() ? LockPuzzle() : solutions[0], kFirstLockWay)
          .value_or(LockPuzzle::Trail()));
  if (trails != nullptr) {
    trails->emplace_back();
  }
  for (std::size_t g = 1; g < kGates.size() && g < solutions.size(); ++g) {
    const Gate& gate = kGates[g];
    LockPuzzle::Trail trail;
    std::optional<LockPuzzle> lock;
    std::optional<LockPuzzle::Trail> way;
    for (int attempt = 0; !way && attempt < kMaxGenerations; ++attempt) {
      trail.clear();
      lock = LockPuzzle::Generate(rng, solutions[g], gate.width, gate.height, gate.glyphs, &trail);
      way = lock ? OpeningWay(*lock, solutions[g], trail) : std::nullopt;
      give_ups_ += way ? 0 : 1;
    }
    if (!way) {
      lock = solutions[g];
      trail.clear();
      way.emplace();
    }
    puzzles.push_back(*lock);
    ways.push_back(std::move(*way));
    if (trails != nullptr) {
      trails->push_back(std::move(trail));
    }
  }
}

std::string RunGenerator::Gate3Solution() { return DrawSolution(3); }

std::string RunGenerator::Gate5Solution() { return DrawSolution(5); }

std::string RunGenerator::Gate6Solution() { return DrawSolution(6); }

std::string RunGenerator::GetName(const int gate) const {
  if (gate < 0 || gate >= static_cast<int>(kGates.size())) {
    return std::string(kUnknownGate);
  }
  return std::string(kGates[gate].name);
}

}  // namespace talmeth
