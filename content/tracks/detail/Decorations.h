#pragma once
// The moving things of a track's scenery, beside the first straight where
// the grid sees them and every lap passes them: two signs turning on their
// poles, a billboard whose chevrons scroll, and a clock board that counts
// the time since the scene started.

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

inline constexpr const char* kDecorationsName = "Decorations";

engine::GameObject* buildDecorations(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain,
                                     const TrackMaterials& materials);

}  // namespace content::detail
