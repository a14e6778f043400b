#pragma once
// The music of a track's data as the synthesiser takes it.

#include "content/sounds/TrackMusic.h"

namespace content {

struct TrackMusicData;

// Unknown names fall back to minor, square lead and rock drums, with an error.
sounds::MusicStyle musicStyleOf(const TrackMusicData& music, const std::string& trackName);

}  // namespace content
