/*
 * Builds the gantry across the road at distance zero, in a local frame where x runs across the
 * road, y up and z along the direction of travel. The visible parts go into one mesh builder,
 * which becomes a single mesh object at the end. The posts also get child objects with box
 * colliders under the same root.
 */
#include <cmath>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/detail/Barriers.h"
#include "content/tracks/detail/MeshBuilder.h"
#include "content/tracks/detail/MeshObject.h"
#include "content/tracks/detail/Structures.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace content::detail {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

GameObject* buildStartGantry(const TrackData& data, const TrackLayout& layout, const TrackMaterials& materials) {
  const TrackSample line = layout.at(0);
  const float span = barrierOffset(data) + 1.2f;
  // Height is dropped from the direction so the posts stand upright where the road slopes.
  const Vector3 forward = Vector3(line.forward.x, 0, line.forward.z).normalized();
  GameObject* gantry = GameObject::create("Start Gantry");
  gantry->transform().setPositionAndRotation(line.position, engine::Quaternion::lookRotation(forward));
  const Color frame = colorOf(data.palette.barrier, {0.75f, 0.76f, 0.78f});
  const Color accent = colorOf(data.palette.accent, {0.85f, 0.12f, 0.1f});
  const Color white{0.95f, 0.95f, 0.93f, 1}, black{0.06f, 0.06f, 0.07f, 1};
  MeshBuilder solid;
  const Place at{};
  const float top = 7.2f;
  for (float side : {-1.0f, 1.0f}) {
    // Runs from 1 below the line's height up to 7.2, so the foot reaches into ground that lies a
    // little lower.
    solid.box(at, {side * span, top * 0.5f - 0.5f, 0}, {0.7f, top + 1.0f, 0.7f}, accent);
    solid.box(at, {side * span, 0.2f, 0}, {1.2f, 0.9f, 1.2f}, frame);
    GameObject* post = GameObject::create(side < 0 ? "Gantry Post Left" : "Gantry Post Right");
    post->transform().setParent(&gantry->transform(), false);
    post->transform().setLocalPosition({side * span, top * 0.5f, 0});
    post->addComponent<engine::BoxCollider>()->setSize({0.8f, top + 1.0f, 0.8f});
  }
  // The beam, and a banner of chequers on both faces.
  solid.box(at, {0, top, 0}, {span * 2 + 0.7f, 0.5f, 0.8f}, accent);
  solid.box(at, {0, top - 1.6f, 0}, {span * 2, 0.2f, 0.5f}, frame);
  const float cell = 0.7f;
  // With span 8 this is 22 whole cells less 2, so 20 columns, their centres running from x -6.65
  // to 6.65.
  const int columns = static_cast<int>(span * 2 / cell) - 2;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < columns; ++c) {
      const float x = (static_cast<float>(c) - static_cast<float>(columns) * 0.5f + 0.5f) * cell;
      const float y = top - 0.6f - static_cast<float>(r) * cell;
      solid.box(at, {x, y, 0}, {cell, cell, 0.3f}, (r + c) % 2 ? white : black);
    }
  // Start lights under the beam, switched off: the countdown is the race's.
  for (int k = 0; k < 5; ++k) {
    const float x = (static_cast<float>(k) - 2.0f) * 1.1f;
    solid.box(at, {x, top - 2.3f, 0}, {0.8f, 1.2f, 0.5f}, black);
    // The lamps sit on the -z face, towards cars coming up to the line, and stand slightly proud
    // of the housing so they are not hidden in it.
    solid.box(at, {x, top - 2.05f, -0.27f}, {0.45f, 0.4f, 0.05f}, {0.32f, 0.06f, 0.05f, 1});
    solid.box(at, {x, top - 2.55f, -0.27f}, {0.45f, 0.4f, 0.05f}, {0.06f, 0.24f, 0.1f, 1});
  }
  meshObject("Gantry", gantry, solid, materials.solid, true);
  return gantry;
}

}  // namespace content::detail
