#pragma once
// The road's surface between two samples of the layout: asphalt with its
// lane paint, red-and-white kerbs where it bends, shoulders that slope to
// the ground, the chequered start/finish line and the grid's slot marks, as
// one vertex-coloured mesh; and the simpler surface the wheels touch.

#include <vector>

#include "content/tracks/detail/MeshBuilder.h"

namespace content {
struct TrackData;
class TrackLayout;
}  // namespace content

namespace content::detail {

// The road's cross-section, from its centre line, metres.
struct RoadProfile {
  float half = 6;       // asphalt, to its edge
  float kerb = 1.1f;    // kerb (or shoulder) beyond the edge
  float shoulder = 1.4f;  // the rest of the shoulder
  float outer() const { return half + kerb + shoulder; }
};

RoadProfile roadProfile(const TrackData& data);

// Samples [from, to] (to may equal the sample count: the lap closes).
void buildRoadSurface(const TrackData& data, const TrackLayout& layout, int from, int to, MeshBuilder& out);
void buildRoadCollider(const TrackData& data, const TrackLayout& layout, int from, int to,
                       std::vector<engine::Vector3>& vertices, std::vector<int>& triangles);

// Kerbs belong where the road bends tighter than this.
inline constexpr float kKerbRadius = 150.0f;

}  // namespace content::detail
