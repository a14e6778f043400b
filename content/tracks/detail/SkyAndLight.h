#pragma once
// The setting's sky, fog, ambient light and sun.

#include <memory>

namespace engine {
class Material;
}

namespace content {
struct TrackData;
}

namespace content::detail {

// Sets the scene's render settings and makes the sun. Returns the plain sky
// (no sun disc) the settings loader uses at the lowest quality levels.
std::shared_ptr<engine::Material> buildSkyAndSun(const TrackData& data);

}  // namespace content::detail
