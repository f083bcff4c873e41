/*
 * Drops the text, so callers need no platform check themselves.
 */
#include "framework/announcer.h"

namespace Announcer {

void Say(const std::string&) {}

}  // namespace Announcer
