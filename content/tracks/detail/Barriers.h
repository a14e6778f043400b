#pragma once
// Walls beside the road wherever leaving it would cut the course: where two
// parts of the road come close, and where the data asks for them (drops,
// canyon walls, city blocks). Guard rails, concrete blocks or tyre walls.

#include <cstdint>
#include <vector>

#include "content/tracks/detail/MeshBuilder.h"

namespace content {
struct TrackData;
class TrackLayout;
}  // namespace content

namespace content::detail {

inline constexpr std::uint8_t kBarrierLeft = 1;
inline constexpr std::uint8_t kBarrierRight = 2;

// Per sample of the layout, the sides that have a wall.
std::vector<std::uint8_t> barrierSides(const TrackData& data, const TrackLayout& layout);

// The walls of samples [from, to) as drawn faces and as a collision mesh.
void buildBarriers(const TrackData& data, const TrackLayout& layout, const std::vector<std::uint8_t>& sides, int from,
                   int to, MeshBuilder& out, std::vector<engine::Vector3>& vertices, std::vector<int>& triangles);

// How far from the centre line the walls stand.
float barrierOffset(const TrackData& data);

}  // namespace content::detail
