#pragma once
// The geometry of one track, worked out from its data without a scene: the
// closed centre line sampled about every two metres (sample 0 on the
// start/finish line, in driving order), its frames with slope and bank, and
// every place the race needs (checkpoints, grid, racing line, zones,
// wrong-way blockers, the minimap's outline). The scene builder makes its
// objects from these; the race reads the same places.

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace content {

struct TrackData;

struct TrackSample {
  float s = 0;           // metres along the lap from the start/finish line
  engine::Vector3 position;  // middle of the road surface
  engine::Vector3 forward;   // driving direction, with the slope
  engine::Vector3 right;     // across the road, with the bank
  engine::Vector3 up;        // the road surface's normal
  float curvature = 0;   // 1/m, smoothed over about 20 m; positive turns right
  float bank = 0;        // degrees, positive lowers the right-hand side
};

struct TrackPose {
  engine::Vector3 position;
  engine::Quaternion rotation;
};

// A box volume: centre, turn and full size (x across the road, z along it).
struct TrackBox {
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 size;
};

// A slow zone: trigger boxes one after another along the road (a straight
// box would leave a bending road), with the top speed inside.
struct TrackZone {
  std::vector<TrackBox> boxes;
  float speed = 40;  // mph
};

// The nearest point of the centre line to a place, seen from above.
struct TrackNearest {
  int sample = -1;
  float s = 0;         // along the lap
  float lateral = 0;   // signed, + to the right of the driving direction
  float distance = 0;  // horizontal, to the centre line
};

class TrackLayout {
 public:
  // Metres between samples the layout aims for.
  static constexpr float kSampleStep = 2.0f;
  // Grid slots: at least the player and the most opponents a race has.
  static constexpr int kGridSlots = 12;

  explicit TrackLayout(const TrackData& data);

  float length() const { return length_; }
  float step() const { return step_; }
  float roadWidth() const { return roadWidth_; }
  const std::vector<TrackSample>& samples() const { return samples_; }
  // s wrapped into [0, length).
  float wrap(float s) const;
  // Interpolated between samples; s wraps round the lap.
  TrackSample at(float s) const;
  float sAtFraction(float f) const { return wrap(f * length_); }
  // Along-lap distance between two points of the lap, the shorter way round.
  float lapDistance(float a, float b) const;

  TrackNearest nearest(engine::Vector2 xz) const;
  // Calls f(sampleIndex, horizontalDistance) for the samples within radius.
  template <class F>
  void forEachSampleNear(engine::Vector2 xz, float radius, F&& f) const;

  // A point of the racing line: the centre line moved toward the inside of
  // the corners.
  engine::Vector3 racingLine(float s) const;

  const TrackBox& startLine() const { return startLine_; }
  const std::vector<TrackBox>& checkpoints() const { return checkpoints_; }
  // Front row first, two abreast and staggered, all behind the line.
  const std::vector<TrackPose>& spawnPoints() const { return spawnPoints_; }
  // Along the racing line, about every 14 m, as a loop; the first just past the line.
  const std::vector<engine::Vector3>& waypoints() const { return waypoints_; }
  const std::vector<TrackZone>& speedLimitZones() const { return speedLimitZones_; }
  const std::vector<TrackBox>& wrongWayBlockers() const { return wrongWayBlockers_; }
  // The centre line seen from above (x, z), every 10 m or so, closed.
  const std::vector<engine::Vector2>& outline() const { return outline_; }

  // Where the road bends tighter than this radius (the apex's s), in order.
  std::vector<float> cornersTighterThan(float radius) const;
  // The smallest radius of the centre line between two points of the lap.
  float tightestRadius(float fromS, float toS) const;

 private:
  TrackBox boxAt(float s, const engine::Vector3& size, float lift) const;
  void buildGrid();

  float length_ = 0;
  float step_ = kSampleStep;
  float roadWidth_ = 12;
  std::vector<TrackSample> samples_;
  std::vector<float> racingOffset_;  // per sample, + to the right
  TrackBox startLine_;
  std::vector<TrackBox> checkpoints_;
  std::vector<TrackPose> spawnPoints_;
  std::vector<engine::Vector3> waypoints_;
  std::vector<TrackZone> speedLimitZones_;
  std::vector<TrackBox> wrongWayBlockers_;
  std::vector<engine::Vector2> outline_;

  // Samples by 16 m cell, for the nearest-point searches.
  static constexpr float kCell = 16.0f;
  float gridX0_ = 0, gridZ0_ = 0;
  int gridW_ = 0, gridH_ = 0;
  std::vector<std::vector<int>> cells_;
};

// What is wrong with a track for racing on it (empty when nothing): a lap
// outside 1.2-3 km, a road that crosses or grazes itself, checkpoints out
// of order, a grid not behind the line, a bend without a zone slow enough for it,
// too few wrong-way blockers, music outside 90-130 bpm, ...
std::vector<std::string> trackProblems(const TrackData& data, const TrackLayout& layout);

template <class F>
void TrackLayout::forEachSampleNear(engine::Vector2 xz, float radius, F&& f) const {
  if (cells_.empty()) return;
  const int x0 = static_cast<int>((xz.x - radius - gridX0_) / kCell);
  const int x1 = static_cast<int>((xz.x + radius - gridX0_) / kCell);
  const int z0 = static_cast<int>((xz.y - radius - gridZ0_) / kCell);
  const int z1 = static_cast<int>((xz.y + radius - gridZ0_) / kCell);
  const float r2 = radius * radius;
  for (int cz = z0 < 0 ? 0 : z0; cz <= z1 && cz < gridH_; ++cz)
    for (int cx = x0 < 0 ? 0 : x0; cx <= x1 && cx < gridW_; ++cx)
      for (int i : cells_[static_cast<std::size_t>(cz * gridW_ + cx)]) {
        const engine::Vector3& p = samples_[static_cast<std::size_t>(i)].position;
        const float dx = p.x - xz.x, dz = p.z - xz.y;
        const float d2 = dx * dx + dz * dz;
        if (d2 <= r2) f(i, std::sqrt(d2));
      }
}

}  // namespace content
