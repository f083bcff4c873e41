#pragma once

#include <array>
#include <cstddef>
#include <cstdio>

namespace Util {

// One seed from the operating system's cryptographic random source. Failures
// of the source are reported on standard error; a usable, varying seed is
// returned all the same.
unsigned int random_seed();

// Fills buffer with length cryptographically strong random bytes. Returns
// length, or 0 on any failure (length 0 included).
std::size_t sysrandom(void* buffer, std::size_t length);

// What drawing bytes from a random source came to.
enum class Draw { Filled, FilledButNotReleased, Failed };

// The three steps behind random_seed and sysrandom over a Source with
// acquire(), fill(buffer, length) and release(), each true on success, and
// the messages kAcquireFailed, kFillFailed and kReleaseFailed. A failed step
// is reported on standard error with the source's message; after a failed
// fill the source is still released. The program's source is the operating
// system's; any other is for trying out how a failing one is handled.
template <typename Source>
Draw draw(Source& source, void* buffer, std::size_t length) {
  if (!source.acquire()) {
    std::fputs(Source::kAcquireFailed, stderr);
    return Draw::Failed;
  }
  if (!source.fill(static_cast<unsigned char*>(buffer), length)) {
    std::fputs(Source::kFillFailed, stderr);
    source.release();
    return Draw::Failed;
  }
  if (!source.release()) {
    std::fputs(Source::kReleaseFailed, stderr);
    return Draw::FilledButNotReleased;
  }
  return Draw::Filled;
}

// A seed that still differs from start to start when no cryptographic source
// can deliver one: the clock, mixed, and the standard random device.
unsigned int fallback_seed();

// Four bytes of the source as a little-endian number, or fallback_seed()
// when the source cannot deliver them.
template <typename Source>
unsigned int seed_from(Source& source) {
  std::array<unsigned char, 4> bytes{};
  if (draw(source, bytes.data(), bytes.size()) == Draw::Failed) {
    return fallback_seed();
  }
  constexpr unsigned int kBitsPerByte = 8;
  unsigned int seed = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) {
    seed = (seed << kBitsPerByte) | bytes[i];
  }
  return seed;
}

// Hashes an enumeration by its integer value.
template <typename T>
struct CastHash {
  std::size_t operator()(T value) const noexcept { return static_cast<std::size_t>(value); }
};

}  // namespace Util
