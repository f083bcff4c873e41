// Stands in for the C library's getrandom(2) in the game's process, through
// LD_PRELOAD: every random byte is zero, so the run the game generates is
// the one talmeth-run prints for seed 0, as the page's tests get it from a
// random source that answers zeros.
#include <sys/types.h>

#include <cstddef>
#include <cstring>

extern "C" ssize_t getrandom(void* buffer, std::size_t length, unsigned int /*flags*/) {
  if (length > 0) {
    std::memset(buffer, 0, length);
  }
  return static_cast<ssize_t>(length);
}
