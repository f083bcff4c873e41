#pragma once

namespace talmeth {

// Every screen names the same track, so the music runs on unbroken from the
// title to the trove.
inline constexpr char kMusicTrack[] = "music.ogg";

}  // namespace talmeth
