/*
 * Lists the circles of land, in world x and z, that a landmark takes up. The windmill and crane
 * builders place their models at these same spots, while the other builders work from the
 * landmark's own position, so their sizes and the circles here have to be changed together.
 */
#include "content/tracks/detail/LandmarkSpots.h"

#include <cmath>

#include "content/tracks/TrackData.h"
#include "engine/math/Scalar.h"

namespace content::detail {

std::vector<LandmarkSpot> landmarkSpots(const TrackData& data) {
  const TrackLandmarkData& l = data.landmark;
  std::vector<LandmarkSpot> spots;
  if (l.position.size() < 2) return spots;
  const engine::Vector2 at{l.position[0], l.position[1]};
  const float yaw = l.yaw * engine::math::kDeg2Rad;
  const engine::Vector2 along{std::sin(yaw), std::cos(yaw)};
  if (l.kind == "windmills") {
    // A row along the yaw, 90 m apart.
    for (int i = 0; i < l.count; ++i) spots.push_back({at + along * (90.0f * static_cast<float>(i) * l.scale), 12.0f * l.scale, l.yaw});
  } else if (l.kind == "skijump") {
    // Six overlapping circles, from 0 to 90 m at scale 1, cover the 95 m ramp.
    for (int i = 0; i < 6; ++i) spots.push_back({at + along * (18.0f * static_cast<float>(i) * l.scale), 14.0f * l.scale, l.yaw});
  } else if (l.kind == "dam") {
    spots.push_back({at, 120.0f * l.scale, l.yaw});
  } else if (l.kind == "crane") {
    // A row along the quay, across their booms.
    const engine::Vector2 across{along.y, -along.x};
    for (int i = 0; i < l.count; ++i) spots.push_back({at + across * (260.0f * static_cast<float>(i) * l.scale), 30.0f * l.scale, l.yaw});
  } else if (!l.kind.empty()) {
    spots.push_back({at, 16.0f * l.scale, l.yaw});
  }
  return spots;
}

}  // namespace content::detail
