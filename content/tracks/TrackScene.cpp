/*
 * Turns a level's data and its computed layout into scene objects. buildTrackScene runs the steps
 * in order, and the helpers hand back just the pointers that a later step needs. Road and scenery
 * are cut into regions of the same length, with meshes and colliders of their own. A RaceTrack
 * record collects the race's objects and numbers on the way and goes to addRace last, once it is
 * filled in. Layouts are cached per level, so the scene and other callers of trackLayout read the
 * same geometry.
 */
#include "content/tracks/TrackScene.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/device_tiers/DeviceTiers.h"
#include "content/device_tiers/PostEffects.h"
#include "content/race/RaceScene.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/TrackScenery.h"
#include "content/tracks/TrackTerrain.h"
#include "content/tracks/detail/Barriers.h"
#include "content/tracks/detail/Decorations.h"
#include "content/tracks/detail/GroundBuilder.h"
#include "content/tracks/detail/MeshBuilder.h"
#include "content/tracks/detail/MeshObject.h"
#include "content/tracks/detail/RoadBuilder.h"
#include "content/tracks/detail/SceneryMeshes.h"
#include "content/tracks/detail/SkyAndLight.h"
#include "content/tracks/detail/Structures.h"
#include "content/tracks/detail/TrackMaterials.h"
#include "content/tracks/TrackMusicStyle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/settings/Load_Settings.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;

// Samples per region of road: a few hundred metres, so culling still works.
constexpr int kChunkSamples = 125;

// Camera shots of each track's intro fly-by, by level; 0 starts at once.
constexpr int kIntroShots[] = {0, 2, 3, 0, 4, 3, 0, 2, 4};

// With a null parent the object is simply left unparented.
GameObject* child(const std::string& name, GameObject* parent) {
  GameObject* g = GameObject::create(name);
  if (parent) g->transform().setParent(&parent->transform(), false);
  return g;
}

void buildRoad(const TrackData& data, const TrackLayout& layout, const detail::TrackMaterials& materials) {
  GameObject* road = GameObject::create("Road");
  GameObject* walls = GameObject::create("Barriers");
  // Worked out once for the whole lap, so neighbouring chunks read the same sides where they meet.
  const std::vector<std::uint8_t> sides = detail::barrierSides(data, layout);
  const int m = static_cast<int>(layout.samples().size());
  // from counts samples and k numbers the chunks. A lap of 300 samples gives the ranges 0 to 125,
  // 125 to 250 and 250 to 300, the last one cut short by the min.
  for (int from = 0, k = 0; from < m; from += kChunkSamples, ++k) {
    const int to = std::min(from + kChunkSamples, m);
    detail::MeshBuilder surface;
    detail::buildRoadSurface(data, layout, from, to, surface);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    detail::buildRoadCollider(data, layout, from, to, vertices, triangles);
    const std::string name = "Road " + std::to_string(k);
    GameObject* g = detail::meshObject(name, road, surface, materials.road, false);
    g->setTag("Road");
    g->setLayer(kDriveSurfaceLayer);
    g->addComponent<engine::MeshCollider>()->setMesh(std::move(vertices), std::move(triangles));

    detail::MeshBuilder barrier;
    std::vector<Vector3> wallVertices;
    std::vector<int> wallTriangles;
    detail::buildBarriers(data, layout, sides, from, to, barrier, wallVertices, wallTriangles);
    // A stretch without barriers gets no object. The road part of this chunk is already built, so
    // the continue skips nothing but the wall; keep road work above it.
    if (barrier.empty()) continue;
    const std::string wallName = "Barrier " + std::to_string(k);
    GameObject* w = detail::meshObject(wallName, walls, barrier, materials.solid, true);
    w->addComponent<engine::MeshCollider>()->setMesh(std::move(wallVertices), std::move(wallTriangles));
  }
}

// The scenery in regions along the road: lit and glowing meshes and one
// collision mesh each.
GameObject* buildScenery(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain,
                         const detail::TrackMaterials& materials) {
  GameObject* root = GameObject::create(kSceneryName);
  const float region = layout.step() * kChunkSamples;
  // The division rounds down and the extra region takes the rest: a 2100 m lap with 250 m regions
  // gives 8 + 1 = 9, the last one 100 m long.
  std::vector<detail::SceneryMeshes> regions(static_cast<std::size_t>(layout.length() / region) + 1);
  // The min puts an item at or past the end of the lap into the last region instead of outside the
  // vector. item.s must not be negative, as the quotient becomes an unsigned index.
  for (const SceneryItem& item : placeScenery(data, layout, terrain))
    detail::addSceneryItem(data, item, regions[std::min(regions.size() - 1, static_cast<std::size_t>(item.s / region))]);
  // The three kinds are tested separately, so a region may yield any mix of objects or none at
  // all. The suffix is the region's number, not a running count, so names can have gaps.
  for (std::size_t k = 0; k < regions.size(); ++k) {
    const detail::SceneryMeshes& r = regions[k];
    const std::string suffix = " " + std::to_string(k);
    if (!r.lit.empty()) detail::meshObject("Scenery" + suffix, root, r.lit, materials.solid, true);
    if (!r.glow.empty()) detail::meshObject("Scenery Lights" + suffix, root, r.glow, materials.glow, false);
    if (!r.solids.empty()) {
      std::vector<Vector3> vertices;
      std::vector<int> triangles;
      detail::solidsToCollider(r.solids, vertices, triangles);
      child("Scenery Solids" + suffix, root)->addComponent<engine::MeshCollider>()->setMesh(std::move(vertices), std::move(triangles));
    }
  }
  return root;
}

GameObject* triggerBox(const std::string& name, GameObject* parent, const TrackBox& box) {
  GameObject* g = child(name, parent);
  g->transform().setPositionAndRotation(box.position, box.rotation);
  // These boxes reach across the whole road, so they go on the ignore-raycast layer; elsewhere a
  // ray along the road could stop at one.
  g->setLayer(engine::kIgnoreRaycastLayer);
  auto* c = g->addComponent<engine::BoxCollider>();
  c->setSize(box.size);
  c->setIsTrigger(true);
  return g;
}

// The places of the race: checkpoints, grid, path, slow zones and
// wrong-way blockers (a wall in the accent colour, drawn only while it is
// the one closed behind the player).
void buildRacePlaces(const TrackData& data, const TrackLayout& layout, const detail::TrackMaterials& materials,
                     RaceTrack& race) {
  race.checkpoints = GameObject::create(kCheckpointsName);
  for (std::size_t i = 0; i < layout.checkpoints().size(); ++i)
    triggerBox("Checkpoint " + std::to_string(i), race.checkpoints, layout.checkpoints()[i]);

  // Spawn 0 stands 8 m behind the line on the left, spawn 1 12 m behind on the right, spawn 2 16 m
  // behind on the left, and so on.
  race.spawnPoints = GameObject::create(kSpawnPointsName);
  for (std::size_t i = 0; i < layout.spawnPoints().size(); ++i) {
    GameObject* g = child("Spawn " + std::to_string(i), race.spawnPoints);
    g->transform().setPositionAndRotation(layout.spawnPoints()[i].position, layout.spawnPoints()[i].rotation);
  }

  race.path = GameObject::create(kPathName);
  for (std::size_t i = 0; i < layout.waypoints().size(); ++i)
    child("Way " + std::to_string(i), race.path)->transform().setPosition(layout.waypoints()[i]);

  race.speedLimits = GameObject::create(kSpeedLimitsName);
  // One speed is pushed per zone, not per piece, so zoneSpeeds[i] belongs to "Speed Limit i". A 50
  // m zone has three pieces, each 50 / 3 + 2, about 18.7 m long.
  for (std::size_t i = 0; i < layout.speedLimitZones().size(); ++i) {
    const TrackZone& zone = layout.speedLimitZones()[i];
    GameObject* g = child("Speed Limit " + std::to_string(i), race.speedLimits);
    for (std::size_t k = 0; k < zone.boxes.size(); ++k) triggerBox("Piece " + std::to_string(k), g, zone.boxes[k]);
    race.zoneSpeeds.push_back(zone.speed);
  }

  race.wrongWay = GameObject::create(kWrongWayName);
  const engine::Color wall = colorOf(data.palette.accent, {0.85f, 0.12f, 0.1f});
  for (std::size_t i = 0; i < layout.wrongWayBlockers().size(); ++i) {
    const TrackBox& box = layout.wrongWayBlockers()[i];
    GameObject* g = triggerBox("Blocker " + std::to_string(i), race.wrongWay, box);
    detail::MeshBuilder mesh;
    // Built round the object's own origin, because the object already carries the box's place and
    // turn. Using box.size again makes the drawn wall match the collider.
    mesh.box({}, {}, box.size, wall);
    g->addComponent<engine::MeshFilter>()->setSharedMesh(mesh.build(g->name().c_str()));
    auto* r = g->addComponent<engine::MeshRenderer>();
    r->setSharedMaterial(materials.solid);
    r->shadowCastingMode = engine::ShadowCastingMode::Off;
  }
}

// The track's own loop, flat (2D) and playing from the start; the settings
// loader sets its volume.
engine::AudioSource* addMusic(const TrackData& data) {
  auto* source = GameObject::create(kTrackMusicName)->addComponent<engine::AudioSource>();
  source->setClip(sounds::musicLoop(musicStyleOf(data.music, data.name), data.name + " Music"));
  source->setLoop(true);
  source->setSpatialBlend(0.0f);
  source->setPlayOnAwake(true);
  source->play();
  return source;
}

// The scenery root is the one entry in trees and stands for the meshes and colliders of all
// regions below it.
void addSettings(std::shared_ptr<engine::Material> plainSky, GameObject* scenery, engine::AudioSource* music) {
  auto* loader = GameObject::create(kTrackSettingsName)->addComponent<game::Load_Settings>();
  loader->skyBox = std::move(plainSky);
  loader->trees.push_back(scenery);
  loader->music = music;
}

}  // namespace

// Builds a level's layout on first use and keeps it for the rest of the program; an unknown level
// gives null. The vector holds pointers, so growing it leaves layouts already handed out where
// they are. levelID is also the index here, so it must lie below the track list's size. There is
// no lock, so calls belong on one thread.
const TrackLayout* trackLayout(int levelID) {
  static std::vector<std::unique_ptr<TrackLayout>> layouts;
  const TrackData* data = findTrack(levelID);
  if (!data) return nullptr;
  if (layouts.size() < trackList().size()) layouts.resize(trackList().size());
  auto& slot = layouts[static_cast<std::size_t>(levelID)];
  if (!slot) slot = std::make_unique<TrackLayout>(*data);
  return slot.get();
}

void buildTrackScene(engine::Scene&, int levelID) {
  const TrackData* data = findTrack(levelID);
  const TrackLayout* layout = trackLayout(levelID);
  if (!data || !layout) return;
  // Problems are logged and the build goes on; what ends it is a layout without samples, which
  // comes from fewer than four usable points. trackProblems runs before that test, so it has to
  // cope with an empty layout.
  for (const std::string& problem : trackProblems(*data, *layout)) engine::log::error(problem);
  if (layout->samples().empty()) return;
  addDeviceTier();  // first: the tier applies before anything starts
  addPostEffects(120.0f, 400.0f);  // only the far hills go soft

  std::shared_ptr<engine::Material> plainSky = detail::buildSkyAndSun(*data);
  const detail::TrackMaterials materials = detail::makeTrackMaterials(*data);
  // One terrain serves the ground, water, decorations, landmark, street lights and scenery, so
  // they all work from the same heights. It ends with this function, so nothing built here may
  // keep a reference to it.
  const TrackTerrain terrain(*data, *layout);
  detail::buildGround(*data, *layout, terrain, materials);
  detail::buildWater(terrain, materials);
  detail::buildClouds(*data, *layout, materials);
  buildRoad(*data, *layout, materials);
  detail::buildStartGantry(*data, *layout, materials);
  detail::buildDecorations(*data, *layout, terrain, materials);
  detail::buildLandmark(*data, *layout, terrain, materials);
  detail::buildStreetLights(*data, *layout, terrain, materials);
  GameObject* scenery = buildScenery(*data, *layout, terrain, materials);
  RaceTrack race;
  buildRacePlaces(*data, *layout, materials, race);
  // addMusic runs first, as an argument, so its source exists when the loader is made. plainSky is
  // moved away here and is empty afterwards.
  addSettings(std::move(plainSky), scenery, addMusic(*data));

  race.levelID = levelID;
  race.name = data->name;
  race.outline = layout->outline();
  // The remainder keeps the index inside the nine entries: level 4 gets 4 shots, and level 10
  // wraps to entry 1 and gets 2.
  race.introShots = kIntroShots[static_cast<std::size_t>(levelID) % std::size(kIntroShots)];
  race.raceSpeed = data->raceSpeed;
  addRace(race);
}

}  // namespace content
