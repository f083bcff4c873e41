#include <unistd.h>

#include <algorithm>
#include <cstddef>
// After <cstddef>: emscripten's own header uses size_t without declaring it.
#include <sys/random.h>

// The browser's C library draws from the page's cryptographic source through
// getentropy but has no getrandom, which the seed is drawn with elsewhere.
// getentropy hands out at most 256 bytes a call and never has to wait.
extern "C" ssize_t getrandom(void* buffer, std::size_t length, unsigned int /*flags*/) {
  constexpr std::size_t kMostPerCall = 256;
  auto* const bytes = static_cast<unsigned char*>(buffer);
  std::size_t filled = 0;
  while (filled < length) {
    const std::size_t piece = std::min(length - filled, kMostPerCall);
    if (getentropy(bytes + filled, piece) != 0) {
      return filled > 0 ? static_cast<ssize_t>(filled) : -1;
    }
    filled += piece;
  }
  return static_cast<ssize_t>(filled);
}
