// Prints the run a seed gives, one line per gate: number, name, solution and
// lock in their text forms, separated by tabs.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/run_generator.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kUsageError = 2;
constexpr std::uint64_t kMaxSeed = UINT32_MAX;
constexpr std::uint64_t kDecimalBase = 10;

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

// The argument as it can stand in a one-line message: bytes that are not
// printable are written as \xNN.
std::string Printable(const std::string_view text) {
  constexpr char kFirstPrintable = ' ';
  constexpr char kLastPrintable = '~';
  std::string printable;
  for (const char c : text) {
    if (c >= kFirstPrintable && c <= kLastPrintable) {
      printable += c;
    } else {
      char escaped[sizeof "\\xFF"];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
      printable += escaped;
    }
  }
  return printable;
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
void PrintLinesAsWritten() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  PrintLinesAsWritten();
  std::vector<std::uint32_t> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::optional<std::uint32_t> seed = ParseSeed(argv[i]);
    if (!seed) {
      std::fprintf(stderr,
                   "usage: talmeth-run SEED [SEED ...]: '%s' is not a decimal seed from 0 to "
                   "4294967295\n",
                   Printable(argv[i]).c_str());
      return kUsageError;
    }
    seeds.push_back(*seed);
  }
  if (seeds.empty()) {
    std::fputs(
        "usage: talmeth-run SEED [SEED ...]: give at least one decimal seed from 0 to "
        "4294967295\n",
        stderr);
    return kUsageError;
  }
  for (const std::uint32_t seed : seeds) {
    PrintRun(seed);
  }
  return 0;
}
