#pragma once
// The low-poly shapes of the scenery kinds, in the setting's palette, added
// to a region's meshes: lit faces, glowing faces (lit windows, lamps) and
// the boxes cars collide with.

#include <vector>

#include "content/tracks/TrackScenery.h"
#include "content/tracks/detail/MeshBuilder.h"

namespace content {
struct TrackData;
}

namespace content::detail {

struct SolidBox {
  Place place;  // the box's centre, turned
  engine::Vector3 size;
};

struct SceneryMeshes {
  MeshBuilder lit;
  MeshBuilder glow;
  std::vector<SolidBox> solids;
};

void addSceneryItem(const TrackData& data, const SceneryItem& item, SceneryMeshes& out);

// The boxes as one collision mesh.
void solidsToCollider(const std::vector<SolidBox>& solids, std::vector<engine::Vector3>& vertices, std::vector<int>& triangles);

}  // namespace content::detail
