/*
 * Builds the track's water as one flat quad across the terrain's outer area at the water level, or
 * nothing when the terrain has no level.
 */
#include "content/tracks/TrackTerrain.h"
#include "content/tracks/detail/MeshBuilder.h"
#include "content/tracks/detail/Structures.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content::detail {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

GameObject* buildWater(const TrackTerrain& terrain, const TrackMaterials& materials) {
  const auto level = terrain.waterLevel();
  if (!level) return nullptr;
  const TrackTerrain::Area a = terrain.outer();
  MeshBuilder water;
  // Corners, colours and UVs are matched by index, so a change of order here must be made in all
  // three arrays.
  const Vector3 corners[4] = {{a.x0, *level, a.z0}, {a.x0, *level, a.z1}, {a.x1, *level, a.z1}, {a.x1, *level, a.z0}};
  const Color colors[4] = {Color::white(), Color::white(), Color::white(), Color::white()};
  // One texture unit covers 24 world units: an area 240 wide gets u from 0 to 10.
  const float u = (a.x1 - a.x0) / 24.0f, v = (a.z1 - a.z0) / 24.0f;
  const Vector2 uvs[4] = {{0, 0}, {0, v}, {u, v}, {u, 0}};
  water.shadedQuad(corners, colors, Vector3::up(), uvs);
  GameObject* g = GameObject::create("Water");
  g->addComponent<engine::MeshFilter>()->setSharedMesh(water.build("Water"));
  auto* r = g->addComponent<engine::MeshRenderer>();
  r->setSharedMaterial(materials.water);
  r->shadowCastingMode = engine::ShadowCastingMode::Off;
  return g;
}

}  // namespace content::detail
