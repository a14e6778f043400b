#pragma once
// Where a track's scenery stands: the data's bands along the road and its
// scatter over the land, chevron signs round the tight corners, kept off
// every part of the road, out of the water and clear of the landmark. Pure
// data, seeded by the track, so the same track always gets the same world.

#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace content {

struct TrackData;
class TrackLayout;
class TrackTerrain;

enum class SceneryKind {
  Pine, SnowPine, Broadleaf, Poplar, Palm, Cactus, Bush, DeadTree, Rock, Boulder, Spire,
  Post, Pole, Fence, Sign, Tyres, Haybale,
  House, Hut, Barn, Tower, Warehouse, Container, Tank, Grandstand, Boat,
};

struct SceneryKindInfo {
  SceneryKind kind;
  std::string_view name;  // as the data writes it
  float radius;           // footprint, metres at scale 1
  bool solid;             // cars hit it
  bool facesRoad;         // turned to face the road (else along it, or any way)
  bool alongRoad;
};

const std::vector<SceneryKindInfo>& sceneryKinds();
// Null for a name no kind has.
const SceneryKindInfo* findSceneryKind(std::string_view name);

struct SceneryItem {
  SceneryKind kind;
  engine::Vector3 position;  // on the ground
  float yaw = 0;             // degrees
  float scale = 1;
  float s = 0;               // the nearest point of the lap
  unsigned seed = 0;         // its own variation
};

std::vector<SceneryItem> placeScenery(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain);

}  // namespace content
