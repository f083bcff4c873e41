#include "framework/util.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <random>

#ifdef _WIN32
// windows.h would otherwise define min and max as macros.
#ifndef NOMINMAX
#define NOMINMAX
#endif
// clang-format off
#include <windows.h>
#include <wincrypt.h>
// clang-format on
#include <algorithm>
#else
#include <sys/random.h>

#include <cerrno>
#endif

namespace {

#ifdef _WIN32

bool acquire_context(HCRYPTPROV* handle) {
  return CryptAcquireContextA(handle, nullptr, nullptr, PROV_RSA_FULL, 0) != 0 ||
         CryptAcquireContextA(handle, nullptr, nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET) != 0;
}

// The CryptoAPI provider: a context to acquire, fill from and release.
class RandomSource {
 public:
  static constexpr const char* kAcquireFailed = "Unable to initialize windows crypto library\n";
  static constexpr const char* kFillFailed = "Unable to generate random bytes\n";
  static constexpr const char* kReleaseFailed = "Unable to release windows crypto library\n";

  bool acquire() { return acquire_context(&handle); }

  // CryptGenRandom takes a 32-bit count, so larger buffers go in pieces.
  bool fill(unsigned char* buffer, std::size_t length) {
    while (length > 0) {
      const auto piece = static_cast<DWORD>(std::min<std::size_t>(length, MAXDWORD));
      if (CryptGenRandom(handle, piece, buffer) == 0) {
        return false;
      }
      buffer += piece;
      length -= piece;
    }
    return true;
  }

  bool release() { return CryptReleaseContext(handle, 0) != 0; }

 private:
  HCRYPTPROV handle = 0;
};

#else

// The kernel's random source through getrandom(2). It holds nothing open, so
// acquiring only checks that the call exists and releasing cannot fail.
class RandomSource {
 public:
  static constexpr const char* kAcquireFailed = "Unable to reach the getrandom system call\n";
  static constexpr const char* kFillFailed = "Unable to generate random bytes with getrandom\n";
  static constexpr const char* kReleaseFailed = "Unable to release the getrandom random source\n";

  bool acquire() {
    // A zero-length request answers at once; EAGAIN only says the pool is not
    // seeded yet, and fill() will wait for it.
    return getrandom(nullptr, 0, GRND_NONBLOCK) == 0 || errno == EAGAIN;
  }

  // The kernel may return fewer bytes than asked, or be interrupted by a
  // signal before returning any.
  bool fill(unsigned char* buffer, std::size_t length) {
    while (length > 0) {
      const ssize_t got = getrandom(buffer, length, 0);
      if (got < 0) {
        if (errno == EINTR) {
          continue;
        }
        return false;
      }
      buffer += got;
      length -= static_cast<std::size_t>(got);
    }
    return true;
  }

  bool release() { return true; }
};

#endif

// splitmix64's finaliser: spreads the few changing bits of a clock reading
// over the whole word.
std::uint64_t mix(std::uint64_t value) {
  value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27U)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31U);
}

}  // namespace

namespace Util {

unsigned int fallback_seed() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::uint64_t seed = mix(static_cast<std::uint64_t>(now));
  try {
    std::random_device device;
    seed ^= device();
  } catch (const std::exception&) {
    // The clock alone still varies between starts.
  }
  constexpr unsigned int kHighHalf = 32;
  return static_cast<unsigned int>(seed ^ (seed >> kHighHalf));
}

unsigned int random_seed() {
  RandomSource source;
  return seed_from(source);
}

std::size_t sysrandom(void* buffer, std::size_t length) {
  if (buffer == nullptr || length == 0) {
    return 0;
  }
  RandomSource source;
  return draw(source, buffer, length) == Draw::Filled ? length : 0;
}

}  // namespace Util
