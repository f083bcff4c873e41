#include <emscripten.h>

#include <cstddef>

#include "framework/session_store.h"

namespace {

// A browser may refuse storage to a page (private modes, a frame of another
// site): then nothing is kept, and nothing is said.
// clang-format off
EM_JS(int, page_was_discarded, (), {
  return document.wasDiscarded ? 1 : 0;
});

// The bytes of the value kept under the key, its ending zero among them; 0
// for none. The page has no allocator of the program's: the program makes
// the room and the page writes into it.
EM_JS(int, page_load_size, (const char* key), {
  try {
    const value = sessionStorage.getItem(UTF8ToString(key));
    return value === null ? 0 : lengthBytesUTF8(value) + 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, page_load, (const char* key, char* text, int size), {
  try {
    stringToUTF8(sessionStorage.getItem(UTF8ToString(key)) || "", text, size);
  } catch (e) {
  }
});

EM_JS(void, page_save, (const char* key, const char* value), {
  try {
    sessionStorage.setItem(UTF8ToString(key), UTF8ToString(value));
  } catch (e) {
  }
});

EM_JS(void, page_remove, (const char* key), {
  try {
    sessionStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});
// clang-format on

}  // namespace

namespace SessionStore {

bool Discarded() { return page_was_discarded() != 0; }

std::optional<std::string> Load(const std::string& key) {
  const int size = page_load_size(key.c_str());
  if (size <= 0) {
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  page_load(key.c_str(), text.data(), size);
  // What was kept may have changed between the two calls: up to its end.
  text.resize(text.find('\0'));
  return text;
}

void Save(const std::string& key, const std::string& value) {
  page_save(key.c_str(), value.c_str());
}

void Remove(const std::string& key) { page_remove(key.c_str()); }

}  // namespace SessionStore
