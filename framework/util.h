#pragma once

#include <cstddef>

namespace Util {

// One seed from the operating system's cryptographic random source. Failures
// of the source are reported on standard error; a usable, varying seed is
// returned all the same.
unsigned int random_seed();

// Fills buffer with length cryptographically strong random bytes. Returns
// length, or 0 on any failure (length 0 included).
std::size_t sysrandom(void* buffer, std::size_t length);

// Hashes an enumeration by its integer value.
template <typename T>
struct CastHash {
  std::size_t operator()(T value) const noexcept { return static_cast<std::size_t>(value); }
};

}  // namespace Util
