/*
 * Keeps nothing: saving and removing do nothing, so every load comes back empty.
 */
#include "framework/session_store.h"

namespace SessionStore {

bool Discarded() { return false; }

std::optional<std::string> Load(const std::string&) { return std::nullopt; }

void Save(const std::string&, const std::string&) {}

void Remove(const std::string&) {}

}  // namespace SessionStore
