// Prints the run a seed gives, one line per gate: number, name, solution and
// lock in their text forms, separated by tabs. With --hint, answers each line
// read (a gate and the shifts made on its start lock) with what the game's
// hint says from there.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/gate_play.h"
#include "game/model/hint_search.h"
#include "game/model/lock_puzzle.h"
#include "game/model/move.h"
#include "game/model/run_generator.h"
#include "game/model/short_way.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using talmeth::GatePlay;
using talmeth::LockPuzzle;

constexpr int kUsageError = 2;
constexpr int kMalformedInput = 1;
constexpr std::uint64_t kMaxSeed = UINT32_MAX;
constexpr std::uint64_t kDecimalBase = 10;
constexpr const char* kUsage = "usage: talmeth-run SEED [SEED ...] | talmeth-run --hint SEED";

// Plain decimal only: no sign, no spaces, nothing after the digits; leading
// zeros are fine.
std::optional<std::uint32_t> ParseSeed(const std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * kDecimalBase + static_cast<std::uint64_t>(c - '0');
    if (value > kMaxSeed) {
      return std::nullopt;
    }
  }
  return static_cast<std::uint32_t>(value);
}

std::string Count(const int count, const std::string_view noun) {
  const std::string number = count == 0 ? "no" : std::to_string(count);
  return number + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// Answers what is wrong with the shift, or nothing once it is made.
std::optional<std::string> PlayShift(GatePlay& play, const talmeth::Move& shift) {
  const bool vertical = LockPuzzle::Vertical(shift.direction);
  const std::string_view line = vertical ? "column" : "row";
  const int lines = vertical ? play.lock().width() : play.lock().height();
  if (shift.index >= lines) {
    return "the lock has " + Count(lines, line);
  }
  if (!play.Apply(shift).done) {
    return std::string(line) + " " + std::to_string(shift.index) + " has only one cell";
  }
  return std::nullopt;
}

// What one line of input gets: the hint, or what is wrong with the line.
struct Reply {
  bool malformed;
  std::string text;
};

// The shifts of a line, counted before any is played: a line of more than
// the history keeps would take minutes to play for nothing.
std::size_t CountShifts(const std::string_view shifts) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < shifts.size(); ++at) {
    count += shifts[at] != ' ' && (at == 0 || shifts[at - 1] == ' ') ? 1 : 0;
  }
  return count;
}

// The gates' ways as the game makes them short before its first hint, made
// once for all the lines of a gate.
class ShortWays {
 public:
  explicit ShortWays(const talmeth::RunGenerator& run) : run_(run), ways_(run.puzzles.size()) {}

  const LockPuzzle::Trail& Of(const std::size_t gate) {
    if (!ways_[gate]) {
      ways_[gate] =
          talmeth::ShortWay::Shortened(run_.puzzles[gate], run_.solutions[gate], run_.ways[gate]);
    }
    return *ways_[gate];
  }

 private:
  const talmeth::RunGenerator& run_;
  std::vector<std::optional<LockPuzzle::Trail>> ways_;
};

// A fresh play per line: the hint answers as for a player who made these
// shifts and asked nothing before, whatever the lines before asked.
Reply AnswerLine(const talmeth::RunGenerator& run, ShortWays& ways, std::string_view line) {
  const std::size_t tab = line.find('\t');
  const std::string_view gate_text = line.substr(0, tab);
  const std::string_view shifts = tab == std::string_view::npos ? "" : line.substr(tab + 1);
  const int gates = static_cast<int>(run.puzzles.size());
  const std::optional<int> gate = talmeth::ReadNumber(gate_text);
  if (!gate || *gate >= gates) {
    return {true, "gate \"" + talmeth::Printable(gate_text) + "\" is not a gate number from 0 to " +
                      std::to_string(gates - 1)};
  }
  if (CountShifts(shifts) > GatePlay::kHistoryLimit) {
    return {true, "more than " + std::to_string(GatePlay::kHistoryLimit) +
                      " shifts, more than the game's history keeps"};
  }
  const auto g = static_cast<std::size_t>(*gate);
  GatePlay play(run.puzzles[g], run.solutions[g], ways.Of(g), GatePlay::Way::Shortened);
  std::size_t begin = 0;
  while (begin < shifts.size()) {
    // Runs of spaces separate as one does.
    const std::size_t end = std::min(shifts.find(' ', begin), shifts.size());
    const std::string_view token = shifts.substr(begin, end - begin);
    begin = end + 1;
    if (token.empty()) {
      continue;
    }
    const std::string shown = "shift \"" + talmeth::Printable(token) + "\": ";
    const talmeth::MoveReading move = talmeth::ReadMove(token);
    if (!move.move || move.move->kind != talmeth::Move::Kind::ShiftLine) {
      return {true, shown + "not U, D, L or R followed by a line number"};
    }
    if (const std::optional<std::string> wrong = PlayShift(play, *move.move)) {
      return {true, shown + *wrong};
    }
  }
  GatePlay::Hint hint = play.AskHint(talmeth::kHintStatesPerSlice);
  // The search ends within its budget, with a way or giving up.
  while (hint.kind == GatePlay::Hint::Kind::Thinking) {
    hint = play.ContinueHint(talmeth::kHintStatesPerSlice);
  }
  switch (hint.kind) {
    case GatePlay::Hint::Kind::Shift:
      return {false, talmeth::ToString(talmeth::Move::ShiftLine(hint.step))};
    case GatePlay::Hint::Kind::Undo:
      return {false, "undo " + std::to_string(hint.undos)};
    case GatePlay::Hint::Kind::Reset:
      return {false, "reset"};
    case GatePlay::Hint::Kind::Open:
    case GatePlay::Hint::Kind::Thinking:
      break;
  }
  return {false, "open"};
}

// Every answer is flushed before the next line is read, so that a program
// can hold a conversation with the tool through two pipes.
int PrintHints(const std::uint32_t seed) {
  talmeth::RunGenerator run(seed);
  run.Generate();
  ShortWays ways(run);
  int status = 0;
  std::string line;
  for (long number = 1; std::getline(std::cin, line); ++number) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const Reply reply = AnswerLine(run, ways, line);
    if (reply.malformed) {
      std::cout.flush();
      std::fprintf(stderr, "talmeth-run: line %ld: %s\n", number, reply.text.c_str());
      status = kMalformedInput;
    } else {
      std::cout << reply.text << '\n' << std::flush;
    }
  }
  return status;
}

void PrintRun(const std::uint32_t seed) {
  talmeth::RunGenerator run(seed);
  run.Generate();
  for (std::size_t g = 0; g < run.puzzles.size(); ++g) {
    std::cout << g << '\t' << run.GetName(static_cast<int>(g)) << '\t'
              << run.solutions[g].ToString() << '\t' << run.puzzles[g].ToString() << '\n';
  }
}

// The run of a seed reads the same on every platform, down to the line
// endings, so that runs printed on two machines compare as they stand.
// Lines read are taken as they are too, a '\r' before the '\n' stripped on
// every platform alike.
void PrintLinesAsWritten() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  PrintLinesAsWritten();
  if (argc > 1 && std::string_view(argv[1]) == "--hint") {
    if (argc != 3) {
      std::fprintf(stderr, "%s: --hint takes one decimal seed from 0 to 4294967295\n", kUsage);
      return kUsageError;
    }
    const std::optional<std::uint32_t> seed = ParseSeed(argv[2]);
    if (!seed) {
      std::fprintf(stderr, "%s: '%s' is not a decimal seed from 0 to 4294967295\n", kUsage,
                   talmeth::Printable(argv[2]).c_str());
      return kUsageError;
    }
    return PrintHints(*seed);
  }
  std::vector<std::uint32_t> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::optional<std::uint32_t> seed = ParseSeed(argv[i]);
    if (!seed) {
      std::fprintf(stderr, "%s: '%s' is not a decimal seed from 0 to 4294967295\n", kUsage,
                   talmeth::Printable(argv[i]).c_str());
      return kUsageError;
    }
    seeds.push_back(*seed);
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "%s: give at least one decimal seed from 0 to 4294967295\n", kUsage);
    return kUsageError;
  }
  for (const std::uint32_t seed : seeds) {
    PrintRun(seed);
  }
  return 0;
}
