/*
 * Samples the terrain's height function into square grids and turns each grid into an object with
 * a coloured mesh and a matching collider. Fine tiles cover the terrain's inner area, and up to
 * four coarse strips fill the space from there to the outer area. Both go through the same tile
 * routine, which asks one shared painter for the colour of each vertex. Heights, colours and
 * texture coordinates come from world positions, so patterns run on across tile borders.
 */
#include "content/tracks/detail/GroundBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/race/RaceScene.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/TrackTerrain.h"
#include "content/tracks/detail/Noise.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content::detail {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A fine tile is 5 * 50 = 250 m wide, which is exactly five coarse cells. Keep that a whole
// number, or the strips beside the fine ground no longer end level with it.
constexpr float kFineCell = 5.0f;
constexpr int kFineTileCells = 50;
constexpr float kCoarseCell = 50.0f;

// Eases from 0 at e0 to 1 at e1, and e1 must differ from e0 because of the division. With 180 and
// 900, x = 360 gives t = 0.25 and a result of about 0.16.
float smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Works out the ground colour at a point. It keeps references to the data and the terrain, so both
// must outlive it.
struct GroundPainter {
  const TrackData& data;
  const TrackTerrain& terrain;
  std::vector<Color> tones;
  Color rock, hills, sand;

  GroundPainter(const TrackData& d, const TrackTerrain& t) : data(d), terrain(t) {
    for (const ColorData& c : d.palette.ground) tones.push_back(colorOf(c));
    // At least one tone must exist, because at() subtracts one from the unsigned size.
    if (tones.empty()) tones.push_back({0.35f, 0.5f, 0.25f, 1});
    rock = colorOf(d.palette.rock);
    hills = colorOf(d.palette.hills);
    sand = colorOf(d.palette.shoulder);
  }

  // The layers go on in order and later ones cover earlier ones: noise tones, distant hills, steep
  // rock, worn roadside, shore, then a fine speckle.
  Color at(float x, float z, float h, const Vector3& normal) const {
    const int seed = data.terrain.seed;
    const float broad = fbm(x / 230.0f, z / 230.0f, seed + 71, 3);
    const float patchy = fbm(x / 45.0f, z / 45.0f, seed + 73, 2);
    // Stopping at 0.999 keeps i + 1 inside the list. With three tones the top value is 0.999 * 2 =
    // 1.998, so i is 1 and the blend runs towards tone 2.
    float t = std::clamp(0.5f + 0.85f * broad + 0.35f * patchy, 0.0f, 0.999f) * static_cast<float>(tones.size() - 1);
    const int i = static_cast<int>(t);
    Color c = tones.size() == 1 ? tones[0]
                                : Color::lerp(tones[static_cast<std::size_t>(i)], tones[static_cast<std::size_t>(i + 1)], t - static_cast<float>(i));
    const float d = terrain.roadDistance(x, z);
    c = Color::lerp(c, hills, 0.75f * smoothstep(180.0f, 900.0f, d));
    // The value 1 - normal.y is 0 on flat ground. Rock starts to show at a slope of about 39
    // degrees and covers fully from about 57.
    c = Color::lerp(c, rock, smoothstep(0.22f, 0.45f, 1.0f - normal.y));
    // Worn ground beside the road.
    c = Color::lerp(c, sand, 0.35f * (1.0f - smoothstep(data.roadWidth * 0.5f + 4.0f, data.roadWidth * 0.5f + 9.0f, d)));
    // Full sand up to 0.4 m above the water, the bed included, fading out by 1.6 m. A track
    // without a water level skips this.
    if (auto w = terrain.waterLevel()) c = Color::lerp(c, sand, 1.0f - smoothstep(*w + 0.4f, *w + 1.6f, h));
    // Rounding down with floor keeps the 5 m squares equal on both sides of zero, where a plain
    // cast would make the middle one twice as wide.
    const float speck = 0.93f + 0.1f * hash01(static_cast<int>(std::floor(x / 5.0f)), static_cast<int>(std::floor(z / 5.0f)), seed + 5);
    return {c.r * speck, c.g * speck, c.b * speck, 1};
  }
};

// One tile of cellsX by cellsZ cells from (x0, z0), `cell` apart; with
// `skirt`, its edges hang a curtain down, hiding the seams against the
// coarser ground beyond.
GameObject* tile(const std::string& name, float x0, float z0, int cellsX, int cellsZ, float cell, const TrackTerrain& terrain,
                 const GroundPainter& painter, const TrackMaterials& materials, bool skirt) {
  // There is one more vertex than cells along each side: 50 cells need 51 vertices, and with the
  // extra ring 53 heights.
  const int nx = cellsX + 1, nz = cellsZ + 1;
  std::vector<float> heights(static_cast<std::size_t>((nx + 2) * (nz + 2)));
  // One extra ring for the normals at the edges.
  auto H = [&](int i, int j) -> float& { return heights[static_cast<std::size_t>((j + 1) * (nx + 2) + (i + 1))]; };
  for (int j = -1; j <= nz; ++j)
    for (int i = -1; i <= nx; ++i) H(i, j) = terrain.height(x0 + static_cast<float>(i) * cell, z0 + static_cast<float>(j) * cell);

  std::vector<Vector3> vertices, normals;
  std::vector<Color> colors;
  std::vector<engine::Vector2> uv;
  std::vector<int> triangles;
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      const float x = x0 + static_cast<float>(i) * cell, z = z0 + static_cast<float>(j) * cell, h = H(i, j);
      // The slope comes from the neighbours on both sides, 2 * cell apart. Ground rising 1 m per 5
      // m cell towards +x gives (-2, 10, 0), or about (-0.2, 0.98, 0) once normalised. The extra
      // ring lets edge vertices use the same rule, so lighting shows no crease between equal
      // tiles.
      const Vector3 n = Vector3(H(i - 1, j) - H(i + 1, j), 2 * cell, H(i, j - 1) - H(i, j + 1)).normalized();
      vertices.push_back({x, h, z});
      normals.push_back(n);
      colors.push_back(painter.at(x, z, h, n));
      uv.push_back({x / 7.0f, z / 7.0f});
    }
  for (int j = 0; j < cellsZ; ++j)
    for (int i = 0; i < cellsX; ++i) {
      const int a = j * nx + i, b = a + 1, c = a + nx, d = c + 1;
      // Clockwise seen from above: a (near left), c (far left), d, b.
      triangles.insert(triangles.end(), {a, c, d, a, d, b});
    }
  // Copied before the skirt is added, so the collider holds just the ground surface and the
  // curtains stay out of the physics.
  std::vector<Vector3> colliderVertices = vertices;
  std::vector<int> colliderTriangles = triangles;
  if (skirt) {
    // Hides the seams against the coarser ring.
    auto hang = [&](int k0, int k1) {
      // Hangs a 15 m curtain below the edge between two existing vertices, adding two new ones at
      // c and c + 1.
      const int a = k0, b = k1;
      const int c = static_cast<int>(vertices.size());
      vertices.push_back(vertices[static_cast<std::size_t>(a)] + Vector3(0, -15, 0));
      vertices.push_back(vertices[static_cast<std::size_t>(b)] + Vector3(0, -15, 0));
      for (int k = 0; k < 2; ++k) {
        // The lower vertices repeat the edge's normal, colour and texture coordinate, so the
        // curtain is shaded like the ground above it.
        normals.push_back(normals[static_cast<std::size_t>(k == 0 ? a : b)]);
        colors.push_back(colors[static_cast<std::size_t>(k == 0 ? a : b)]);
        uv.push_back(uv[static_cast<std::size_t>(k == 0 ? a : b)]);
      }
      // The same two triangles appear in both windings, so the curtain shows from either side.
      triangles.insert(triangles.end(), {a, b, c + 1, a, c + 1, c, a, c + 1, b, a, c, c + 1});
    };
    for (int i = 0; i < cellsX; ++i) {
      hang(i, i + 1);
      hang(cellsZ * nx + i, cellsZ * nx + i + 1);
    }
    for (int j = 0; j < cellsZ; ++j) {
      hang(j * nx, (j + 1) * nx);
      hang(j * nx + cellsX, (j + 1) * nx + cellsX);
    }
  }

  auto mesh = engine::Mesh::create(name);
  mesh->setVertices(std::move(vertices));
  mesh->setNormals(std::move(normals));
  mesh->setColors(std::move(colors));
  mesh->setUV(std::move(uv));
  mesh->setTriangles(std::move(triangles));
  mesh->recalculateBounds();

  GameObject* g = GameObject::create(name);
  g->setTag("Ground");
  g->setLayer(kDriveSurfaceLayer);
  g->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
  auto* r = g->addComponent<engine::MeshRenderer>();
  r->setSharedMaterial(materials.ground);
  r->shadowCastingMode = engine::ShadowCastingMode::Off;
  g->addComponent<engine::MeshCollider>()->setMesh(std::move(colliderVertices), std::move(colliderTriangles));
  return g;
}

}  // namespace

GameObject* buildGround(const TrackData& data, const TrackLayout&, const TrackTerrain& terrain, const TrackMaterials& materials) {
  GameObject* root = GameObject::create("Ground");
  const GroundPainter painter(data, terrain);
  const TrackTerrain::Area in = terrain.inner();
  const TrackTerrain::Area out = terrain.outer();
  const float tileSize = kFineCell * kFineTileCells;
  // Rounding up lets the fine ground reach past the inner area: 600 m needs three tiles and ends
  // at 750 m. The strips therefore start from fx1 and fz1, not from in.x1 and in.z1.
  const int tilesX = static_cast<int>(std::ceil((in.x1 - in.x0) / tileSize));
  const int tilesZ = static_cast<int>(std::ceil((in.z1 - in.z0) / tileSize));
  for (int tz = 0; tz < tilesZ; ++tz)
    for (int tx = 0; tx < tilesX; ++tx) {
      GameObject* g = tile("Ground " + std::to_string(tx) + " " + std::to_string(tz), in.x0 + tx * tileSize,
                           in.z0 + tz * tileSize, kFineTileCells, kFineTileCells, kFineCell, terrain, painter, materials,
                           tx == 0 || tz == 0 || tx == tilesX - 1 || tz == tilesZ - 1);
      g->transform().setParent(&root->transform(), false);
    }
  // The ring of hills round the fine ground, which ends at fx1/fz1: four
  // coarse strips, far enough that finer culling would gain nothing.
  const float fx1 = in.x0 + tilesX * tileSize, fz1 = in.z0 + tilesZ * tileSize;
  auto strip = [&](const char* name, float x0, float z0, float x1, float z1) {
    // The 0.01 absorbs rounding noise: 500.02 m is 10.0004 cells and still gives 10, not 11. A
    // strip with no width or depth, as when the fine tiles already reach the outer edge, is
    // skipped.
    const int cx = static_cast<int>(std::ceil((x1 - x0) / kCoarseCell - 0.01f));
    const int cz = static_cast<int>(std::ceil((z1 - z0) / kCoarseCell - 0.01f));
    if (cx <= 0 || cz <= 0) return;
    tile(name, x0, z0, cx, cz, kCoarseCell, terrain, painter, materials, false)->transform().setParent(&root->transform(), false);
  };
  // South and north span the full width and own the corners, while west and east fill just the
  // stretch between them.
  strip("Hills South", out.x0, out.z0, out.x1, in.z0);
  strip("Hills North", out.x0, fz1, out.x1, out.z1);
  strip("Hills West", out.x0, in.z0, in.x0, fz1);
  strip("Hills East", fx1, in.z0, out.x1, fz1);
  return root;
}

}  // namespace content::detail
