#pragma once

#include <cstddef>

namespace ControllerDB {

// The community game-controller database in SDL's mapping format, generated
// at build time from framework/gamecontrollerdb.txt; null-terminated.
extern const char data[];
// Bytes in data, the terminating null byte included.
extern const std::size_t data_size;

// Hands data to SDL, which keeps the lines of the running platform.
void AddMappings();

}  // namespace ControllerDB
