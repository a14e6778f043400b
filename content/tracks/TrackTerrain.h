#pragma once
// The ground of a track as a height field: gentle noise near the road, hills
// rising further out, valleys carved in, and the road's bed (the ground meets
// the road's edges a little below them, with embankments and cuttings).
// Pure data: the scene builder meshes it, scenery stands on it.

#include <optional>
#include <vector>

#include "engine/math/Vector.h"

namespace content {

struct TrackData;
class TrackLayout;

class TrackTerrain {
 public:
  // The ground under the road's edges lies this far below them.
  static constexpr float kBedDepth = 0.3f;
  // Beyond the road's centre line by half its width plus this, the ground is free.
  static constexpr float kBedMargin = 6.5f;

  TrackTerrain(const TrackData& data, const TrackLayout& layout);

  float height(float x, float z) const;
  // The ground as it would be without the road.
  float natural(float x, float z) const;
  // Horizontal distance to the road's centre line, to within a few metres.
  float roadDistance(float x, float z) const;
  // The road's height near here, the nearer parts counting most.
  float roadLevel(float x, float z) const;
  std::optional<float> waterLevel() const { return water_; }

  // The detailed ground around the track and the coarse ring beyond it.
  struct Area {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  };
  const Area& inner() const { return inner_; }
  const Area& outer() const { return outer_; }

 private:
  float carve(float x, float z, float h) const;

  const TrackData& data_;
  const TrackLayout& layout_;
  std::optional<float> water_;
  float halfWidth_;
  Area inner_, outer_;
  float sampleGrid(const std::vector<float>& grid, float x, float z) const;

  // Coarse distance to the road and road level, per cell of the outer area.
  static constexpr float kDistanceCell = 25.0f;
  int distW_ = 0, distH_ = 0;
  std::vector<float> distance_, level_;
};

}  // namespace content
