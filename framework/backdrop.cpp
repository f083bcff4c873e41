/*
 * Keeps just a file name and passes it to Graphics at each draw.
 */
#include "framework/backdrop.h"

#include <utility>

#include "framework/graphics.h"

Backdrop::Backdrop(std::string file) : file(std::move(file)) {}

void Backdrop::draw(Graphics& graphics) const { graphics.blit(file); }
