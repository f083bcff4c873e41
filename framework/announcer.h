#pragma once

#include <string>

// Tells a screen reader what the screen shows, in words. The page says it in
// a polite live region beside its canvas, which shows nothing of its own;
// the desktop says nothing, its window being only pictures.
namespace Announcer {

void Say(const std::string& text);

}  // namespace Announcer
