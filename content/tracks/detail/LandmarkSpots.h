#pragma once
// Where the parts of a track's landmark stand on the land (none for the
// kinds that sit on the road), so scenery keeps clear of them.

#include <vector>

#include "engine/math/Vector.h"

namespace content {
struct TrackData;
}

namespace content::detail {

struct LandmarkSpot {
  engine::Vector2 xz;
  float radius = 10;
  float yaw = 0;  // degrees
};

std::vector<LandmarkSpot> landmarkSpots(const TrackData& data);

}  // namespace content::detail
