#pragma once
// The ground as tiles of vertex-coloured mesh with their colliders: fine
// tiles around the track, a coarse ring of hills beyond, and the water.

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

// Tiles tagged "Ground" under a new object named "Ground".
engine::GameObject* buildGround(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain,
                                const TrackMaterials& materials);

}  // namespace content::detail
