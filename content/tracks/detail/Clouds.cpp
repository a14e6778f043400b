/*
 * Scatters flat, blobby clouds in a wide ring around the track's average position and joins them
 * into one mesh on a single object. One dice stream, seeded from the terrain seed, feeds the
 * positions, sizes and puffs, so adding or removing a draw changes whatever is drawn after it.
 */
#include <cmath>
#include <cstdint>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/detail/MeshBuilder.h"
#include "content/tracks/detail/Noise.h"
#include "content/tracks/detail/Structures.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content::detail {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

GameObject* buildClouds(const TrackData& data, const TrackLayout& layout, const TrackMaterials& materials) {
  const int count = data.sky.clouds;
  // An empty layout must leave here, since the average below divides by the number of samples.
  if (count <= 0 || layout.samples().empty()) return nullptr;
  Vector3 centre;
  for (const TrackSample& t : layout.samples()) centre += t.position;
  centre /= static_cast<float>(layout.samples().size());
  const Color white = colorOf(data.sky.cloud, {0.98f, 0.98f, 1.0f});
  // Far out and high up, so the fog gives them the depth of the sky.
  Dice dice(static_cast<std::uint32_t>(data.terrain.seed) * 31u + 7u);
  MeshBuilder clouds;
  for (int k = 0; k < count; ++k) {
    const float a = dice.range(0.0f, 6.2831853f), d = dice.range(800.0f, 1700.0f);
    const Vector3 at = centre + Vector3(std::sin(a) * d, dice.range(110.0f, 240.0f), std::cos(a) * d);
    const Place p = Place::at(at, dice.range(0, 360), dice.range(0.7f, 1.3f));
    // The last argument of blob, k * 16 + j, differs for each puff as long as a cloud has no more
    // than 16 of them: cloud 2, puff 3 gives 35.
    const int puffs = 3 + dice.below(4);
    for (int j = 0; j < puffs; ++j)
      clouds.blob(p, {dice.range(-70.0f, 70.0f), dice.range(-6.0f, 12.0f), dice.range(-30.0f, 30.0f)}, dice.range(28.0f, 55.0f),
                  0.42f, white, static_cast<unsigned>(k * 16 + j));
  }
  GameObject* g = GameObject::create("Clouds");
  g->addComponent<engine::MeshFilter>()->setSharedMesh(clouds.build("Clouds"));
  auto* r = g->addComponent<engine::MeshRenderer>();
  r->setSharedMaterial(materials.solid);
  r->shadowCastingMode = engine::ShadowCastingMode::Off;
  r->receiveShadows = false;
  return g;
}

}  // namespace content::detail
