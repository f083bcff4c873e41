/*
 * Feeds the embedded controller mappings to SDL from memory.
 */
#include "framework/controllerdb.h"

#include <SDL.h>

namespace ControllerDB {

void AddMappings() {
  constexpr int kCloseStream = 1;
  SDL_RWops* const stream = SDL_RWFromConstMem(data, static_cast<int>(data_size));
  // SDL closes the stream itself, so no close follows.
  SDL_GameControllerAddMappingsFromRW(stream, kCloseStream);
}

}  // namespace ControllerDB
