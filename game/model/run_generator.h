#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/lock_puzzle.h"
#include "game/model/random.h"

namespace talmeth {

// The gates of a run, numbered from 0.
constexpr int kGateCount = 8;

// The run: eight gates, each with a name, a solution and a lock grown
// backwards from it, all from one seed.
class RunGenerator {
 public:
  explicit RunGenerator(std::uint32_t seed);

  // Solutions, then locks. When trails is not null it receives, per gate, the
  // shifts that built the lock from its solution (empty for the fixed gate 0).
  void Generate(std::vector<LockPuzzle::Trail>* trails = nullptr);
  void GenerateSolutions();
  void GeneratePuzzles(std::vector<LockPuzzle::Trail>* trails = nullptr);
  std::string Gate3Solution();
  std::string Gate5Solution();
  std::string Gate6Solution();
  // "Unknown" outside 0..7.
  std::string GetName(int gate) const;

  // The built-in texts: those a gate's solution is drawn from, in the order
  // of the draw (none outside 0..7), and the fixed lock of gate 0.
  static std::vector<std::string> SolutionTexts(int gate);
  static std::string FirstLockText();
  // Glyphs a gate's lock and solution use, 1 to this count (0 outside 0..7).
  static int GlyphCount(int gate);

  Rng rng;
  std::vector<LockPuzzle> puzzles;
  std::vector<LockPuzzle> solutions;
  // Per gate, the shifts that open its lock from the start: its known way,
  // checked when the lock was made.
  std::vector<LockPuzzle::Trail> ways;
  // How many generations gave up and were run again.
  int give_ups() const { return give_ups_; }
  // The seed the run is generated from: the same seed, the same run.
  std::uint32_t seed() const { return seed_; }

 private:
  std::string DrawSolution(int gate);

  std::uint32_t seed_;
  int give_ups_ = 0;
};

// The run as the screens see it: generated once, then only read. Whatever
// holds it as a GameState cannot change it.
using GameState = const RunGenerator;

}  // namespace talmeth
