#pragma once
// The track's own structures: the start gantry over the line, the street
// lights (poles, lamps, real lights and their glow, the pools of light on
// the road), the clouds, the water, and the landmark. One file each.

#include <vector>

#include "content/tracks/detail/TrackMaterials.h"

namespace engine {
class GameObject;
}

namespace content {
struct TrackData;
class TrackLayout;
class TrackTerrain;
}  // namespace content

namespace content::detail {

engine::GameObject* buildStartGantry(const TrackData& data, const TrackLayout& layout, const TrackMaterials& materials);

// Null when the track has none.
engine::GameObject* buildStreetLights(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain,
                                      const TrackMaterials& materials);

// Null when the sky has no clouds.
engine::GameObject* buildClouds(const TrackData& data, const TrackLayout& layout, const TrackMaterials& materials);

// Null when the track has no water.
engine::GameObject* buildWater(const TrackTerrain& terrain, const TrackMaterials& materials);

// The landmark of the data, standing on the terrain (or spanning the road).
engine::GameObject* buildLandmark(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain,
                                  const TrackMaterials& materials);

}  // namespace content::detail
