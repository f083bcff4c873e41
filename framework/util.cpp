#include "framework/util.h"

#include <array>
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

const char* const kAcquireFailed = "Unable to initialize windows crypto library\n";
const char* const kFillFailed = "Unable to generate random bytes\n";
const char* const kReleaseFailed = "Unable to release windows crypto library\n";

bool acquire_context(HCRYPTPROV* handle) {
  return CryptAcquireContextA(handle, nullptr, nullptr, PROV_RSA_FULL, 0) != 0 ||
         CryptAcquireContextA(handle, nullptr, nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET) != 0;
}

// The CryptoAPI provider: a context to acquire, fill from and release.
class RandomSource {
 public:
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

const char* const kAcquireFailed = "Unable to reach the getrandom system call\n";
const char* const kFillFailed = "Unable to generate random bytes with getrandom\n";
const char* const kReleaseFailed = "Unable to release the getrandom random source\n";

// The kernel's random source through getrandom(2). It holds nothing open, so
// acquiring only checks that the call exists and releasing cannot fail.
class RandomSource {
 public:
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

enum class Draw { Filled, FilledButNotReleased, Failed };

// The three steps shared by random_seed and sysrandom, each failure reported
// on standard error.
Draw draw(void* buffer, std::size_t length) {
  RandomSource source;
  if (!source.acquire()) {
    std::fputs(kAcquireFailed, stderr);
    return Draw::Failed;
  }
  if (!source.fill(static_cast<unsigned char*>(buffer), length)) {
    std::fputs(kFillFailed, stderr);
    source.release();
    return Draw::Failed;
  }
  if (!source.release()) {
    std::fputs(kReleaseFailed, stderr);
    return Draw::FilledButNotReleased;
  }
  return Draw::Filled;
}

// splitmix64's finaliser: spreads the few changing bits of a clock reading
// over the whole word.
std::uint64_t mix(std::uint64_t value) {
  value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27U)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31U);
}

// When the cryptographic source fails the run still needs a seed that differs
// from start to start.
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

}  // namespace

namespace Util {

unsigned int random_seed() {
  std::array<unsigned char, 4> bytes{};
  if (draw(bytes.data(), bytes.size()) == Draw::Failed) {
    return fallback_seed();
  }
  constexpr unsigned int kBitsPerByte = 8;
  unsigned int seed = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) {
    seed = (seed << kBitsPerByte) | bytes[i];
  }
  return seed;
}

std::size_t sysrandom(void* buffer, std::size_t length) {
  if (buffer == nullptr || length == 0) {
    return 0;
  }
  return draw(buffer, length) == Draw::Filled ? length : 0;
}

}  // namespace Util
