#include "game/run_generator.h"

#include <array>
#include <string_view>

namespace talmeth {

namespace {

struct Gate {
  std::string_view name;
  int width;
  int height;
  int glyphs;
};

// Gate 0 is fixed; the sizes and glyph counts of the others are what their
// locks are grown to.
constexpr std::array<Gate, 8> kGates = {{
    {"Threshold", 3, 3, 2},
    {"Pilgrimage", 3, 3, 4},
    {"Ascent", 3, 3, 4},
    {"Thread", 4, 4, 4},
    {"Sentinel", 5, 5, 4},
    {"Omen", 6, 6, 5},
    {"Absolute", 7, 7, 6},
    {"Synthesis", 8, 8, 6},
}};

constexpr std::string_view kFirstLock = "ABA/BAB/ABA";
constexpr std::string_view kUnknownGate = "Unknown";

// The run's texts are all valid; an invalid one would still give a lock.
LockPuzzle Parse(const std::string_view text) {
  return LockPuzzle::FromString(text).value_or(LockPuzzle());
}

}  // namespace

RunGenerator::RunGenerator(const std::uint32_t seed) : rng(seed) {}

void RunGenerator::Generate(std::vector<LockPuzzle::Trail>* trails) {
  GenerateSolutions();
  GeneratePuzzles(trails);
}

void RunGenerator::GenerateSolutions() {
  solutions.push_back(Parse(""));
  solutions.push_back(Parse("AB"));
  solutions.push_back(Parse("A/B"));
  solutions.push_back(Parse(Gate3Solution()));
  solutions.push_back(Parse("AB/CD"));
  solutions.push_back(Parse(Gate5Solution()));
  solutions.push_back(Parse(Gate6Solution()));
  solutions.push_back(Parse("ABC/DCE/BDE"));
}

// A generation that gives up is run again on the same gate from where the
// generator stands, so that every gate gets a lock and the run stays a
// function of the seed.
void RunGenerator::GeneratePuzzles(std::vector<LockPuzzle::Trail>* trails) {
  puzzles.push_back(Parse(kFirstLock));
  if (trails != nullptr) {
    trails->emplace_back();
  }
  for (std::size_t g = 1; g < kGates.size() && g < solutions.size(); ++g) {
    const Gate& gate = kGates[g];
    LockPuzzle::Trail trail;
    std::optional<LockPuzzle> lock;
    while (!lock) {
      trail.clear();
      lock = LockPuzzle::Generate(rng, solutions[g], gate.width, gate.height, gate.glyphs,
                                  trails != nullptr ? &trail : nullptr);
      give_ups += lock ? 0 : 1;
    }
    puzzles.push_back(*lock);
    if (trails != nullptr) {
      trails->push_back(std::move(trail));
    }
  }
}

std::string RunGenerator::Gate3Solution() { return Uniform(rng, 0, 1) == 1 ? "ABC" : "A/B/C"; }

std::string RunGenerator::Gate5Solution() {
  constexpr std::array<std::string_view, 3> kPatterns = {"A/E/C/D", "AB/ED", "EBCD"};
  return std::string(kPatterns[Uniform(rng, 0, 2)]);
}

std::string RunGenerator::Gate6Solution() {
  return Uniform(rng, 0, 1) == 1 ? "AB/CD/EF" : "ABC/DEF";
}

std::string RunGenerator::GetName(const int gate) const {
  if (gate < 0 || gate >= static_cast<int>(kGates.size())) {
    return std::string(kUnknownGate);
  }
  return std::string(kGates[gate].name);
}

}  // namespace talmeth
