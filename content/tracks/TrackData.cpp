/*
 * Turns the track texts built into the program into TrackData. trackList reads them through
 * readTrackData on first use and keeps the result, and findTrack hands out pointers into that
 * shared list, which callers do not own.
 */
#include "content/tracks/TrackData.h"

#include <string>

#include "content/tracks/TrackDataFiles.h"
#include "engine/core/Log.h"

namespace content {

engine::Color colorOf(const ColorData& c, engine::Color fallback) {
  if (c.size() < 3) return fallback;
  return {c[0], c[1], c[2], 1.0f};
}

bool readTrackData(std::string_view json, TrackData& out, std::string_view sourceName) {
  // Read into a local first, so out is untouched on failure. trackList relies on this: a track
  // that fails keeps its defaults.
  TrackData track;
  engine::JsonLimits limits;
  limits.maxBytes = 256 * 1024;
  limits.maxDepth = 8;
  if (engine::JsonResult r = engine::readJson(json, track, limits); !r) {
    engine::log::error(std::string(sourceName) + ": " + r.error);
    return false;
  }
  out = std::move(track);
  return true;
}

const std::vector<TrackData>& trackList() {
  // Filled once, by the first caller; others arriving meanwhile wait for it.
  static const std::vector<TrackData> list = [] {
    std::vector<TrackData> tracks;
    for (const TrackDataFile& file : trackDataFiles()) {
      TrackData track;
      // A track that cannot be read keeps its slot, so the numbers after it stay.
      if (!readTrackData(file.text, track, file.name)) track.name = std::string(file.name);
      const int slot = static_cast<int>(tracks.size());
      // A track that could not be read still has id -1, so it gets this warning as well as the
      // error.
      if (track.id != slot)
        engine::log::warning(std::string(file.name) + ": id " + std::to_string(track.id) + " but it is track " +
                             std::to_string(slot) + " of the list");
      track.id = slot;
      tracks.push_back(std::move(track));
    }
    return tracks;
  }();
  return list;
}

const TrackData* findTrack(int index) {
  const auto& tracks = trackList();
  if (index < 0 || index >= static_cast<int>(tracks.size())) {
    engine::log::error("There is no track " + std::to_string(index) + " (the list holds " +
                       std::to_string(tracks.size()) + ")");
    return nullptr;
  }
  return &tracks[static_cast<std::size_t>(index)];
}

}  // namespace content
