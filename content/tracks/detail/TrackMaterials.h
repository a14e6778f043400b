#pragma once
// The few materials a track is drawn with. Nearly everything carries its
// colour in its vertices, so one material serves a whole kind of surface and
// every region of the track costs a handful of draw calls.

#include <memory>

namespace engine {
class Material;
}

namespace content {
struct TrackData;
}

namespace content::detail {

struct TrackMaterials {
  std::shared_ptr<engine::Material> road;     // asphalt grain: road, paint, kerbs, shoulders
  std::shared_ptr<engine::Material> ground;   // grass or sand grain
  std::shared_ptr<engine::Material> solid;    // scenery, barriers, structures
  std::shared_ptr<engine::Material> glow;     // lit windows, lamps: unlit
  std::shared_ptr<engine::Material> water;
  std::shared_ptr<engine::Material> pool;     // light thrown on the road by the lamps: additive
};

TrackMaterials makeTrackMaterials(const TrackData& data);

}  // namespace content::detail
