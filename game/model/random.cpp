#include "game/model/random.h"

#include <cstdint>

namespace talmeth {

namespace {

constexpr int kOutputBits = 32;
constexpr std::uint64_t kOutputCount = std::uint64_t{1} << kOutputBits;

}  // namespace

int Uniform(Rng& rng, int a, int b) {
  if (b < a) {
    return a;
  }
  // n fits in 64 bits even for the full int range; a range of 2^32 values
  // takes the output as it is.
  const std::uint64_t n = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  std::uint64_t offset = 0;
  if (n == kOutputCount) {
    offset = static_cast<std::uint32_t>(rng());
  } else {
    const std::uint32_t threshold = static_cast<std::uint32_t>((kOutputCount - n) % n);
    std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(rng())) * n;
    while (static_cast<std::uint32_t>(product) < threshold) {
      product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(rng())) * n;
    }
    offset = product >> kOutputBits;
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(offset));
}

}  // namespace talmeth
