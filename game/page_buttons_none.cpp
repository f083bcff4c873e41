/*
 * Does nothing when told of a latched button, having no page.
 */
#include "game/page_buttons.h"

namespace talmeth {

void PageButtons::ShowLatched(Input::Button, bool) {}

}  // namespace talmeth
