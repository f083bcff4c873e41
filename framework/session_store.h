#pragma once

#include <optional>
#include <string>

// What a page keeps for its own tab while the tab is open, in the browser's
// session storage: gone when the tab is closed, never seen by another tab,
// and kept through the browser's own discarding of a tab in the background,
// which loads the page again when the player comes back. A program on the
// desktop keeps nothing: its window is never taken away unasked.
namespace SessionStore {

// Whether this page was loaded again after the browser itself discarded it,
// rather than by the player (a reload, a new tab, a link).
bool Discarded();
// Nothing where nothing is kept, or the browser keeps nothing for the page.
std::optional<std::string> Load(const std::string& key);
void Save(const std::string& key, const std::string& value);
void Remove(const std::string& key);

}  // namespace SessionStore
