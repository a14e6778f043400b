// Each track's scene, built headless as the game loads it: what the race
// finds in it by name, tag and layer, what the cars stand on, the music, and
// what a frame costs to draw.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "content/race/RaceScene.h"
#include "content/tracks/LevelList.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/TrackScene.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderModule.h"
#include "game/common/PrefKeys.h"
#include "game/racing/race/Speed_Limiter.h"
#include "game/racing/race/Start_Cutscene.h"
#include "game/racing/race/Waypoint_System.h"
#include "game/racing/race/WrongWay_Manager.h"
#include "game/racing/race/WrongWay_Trigger.h"
#include "game/settings/DeviceQuality3Bootstrap.h"
#include "game/settings/Load_Settings.h"
#include "tests/content/tracks/TrackTestNames.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class TrackScene : public ::testing::TestWithParam<int> {
 protected:
  void load(int trees) {
    namespace PrefKeys = game::PrefKeys;
    engine::SavedPrefs::setInt(PrefKeys::kQualityLevel, 3);
    engine::SavedPrefs::setInt(PrefKeys::kRenderTrees, trees);
    engine::SavedPrefs::setFloat(PrefKeys::kMusic, 0.7f);
    // The fullest grid: the most a frame at the start has to draw.
    engine::SavedPrefs::setInt(PrefKeys::kRaceOpponentCount, 10);
    engine::installAudio(eng, true);
    engine::RenderOptions options;
    options.headless = true;
    render = engine::installRender(eng, options);
    const std::string name(content::kLevelList[static_cast<std::size_t>(GetParam())]);
    eng.scenes().registerScene(name, [this](engine::Scene& s) { content::buildTrackScene(s, GetParam()); });
    eng.scenes().loadScene(name);
    eng.runFrames(3);
  }
  const content::TrackData& data() const { return content::trackList()[static_cast<std::size_t>(GetParam())]; }
  const content::TrackLayout& layout() const { return *content::trackLayout(GetParam()); }

  engine::LogCapture log;
  engine::Engine eng;
  engine::RenderModule* render = nullptr;
};

// The children of a named object, which must be named prefix 0, prefix 1, ...
std::vector<GameObject*> numbered(const char* parent, const std::string& prefix) {
  std::vector<GameObject*> out;
  GameObject* root = GameObject::find(parent);
  EXPECT_NE(root, nullptr) << parent;
  if (!root) return out;
  for (engine::Transform* c : root->transform().children()) {
    EXPECT_EQ(c->gameObject().name(), prefix + std::to_string(out.size()));
    out.push_back(&c->gameObject());
  }
  return out;
}

TEST_P(TrackScene, HoldsWhatTheRaceLooksFor) {
  load(3);
  EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Exception), 0);

  const auto roads = GameObject::findGameObjectsWithTag("Road");
  const auto grounds = GameObject::findGameObjectsWithTag("Ground");
  ASSERT_GE(roads.size(), 5u);
  ASSERT_GE(grounds.size(), 5u);
  for (GameObject* g : roads) EXPECT_NE(g->getComponent<engine::MeshCollider>(), nullptr) << g->name();
  for (GameObject* g : grounds) EXPECT_NE(g->getComponent<engine::MeshCollider>(), nullptr) << g->name();

  const auto checkpoints = numbered(content::kCheckpointsName, "Checkpoint ");
  ASSERT_EQ(checkpoints.size(), data().checkpoints.size());
  for (GameObject* cp : checkpoints) {
    EXPECT_EQ(cp->layer(), engine::kIgnoreRaycastLayer);
    auto* box = cp->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
  }
  EXPECT_LT(Vector3::distance(checkpoints[0]->transform().position(), layout().startLine().position), 0.01f);

  const auto spawns = numbered(content::kSpawnPointsName, "Spawn ");
  ASSERT_GE(spawns.size(), 11u);
  // Every slot stands on the road: a ray down from above it finds the road
  // under the car the race put there.
  for (GameObject* slot : spawns) {
    const auto hits = engine::Physics::raycastAll(slot->transform().position() + Vector3(0, 2, 0), Vector3::down(), 5,
                                                  engine::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore);
    auto ground = std::find_if(hits.begin(), hits.end(), [](const engine::RaycastHit& h) {
      return !h.root->compareTag("Player") && !h.root->compareTag("Racer");
    });
    ASSERT_NE(ground, hits.end()) << slot->name();
    EXPECT_TRUE(ground->gameObject->compareTag("Road")) << slot->name() << " stands on " << ground->gameObject->name();
  }
  const auto ways = numbered(content::kPathName, "Way ");
  EXPECT_EQ(ways.size(), layout().waypoints().size());
  auto* path = GameObject::find(content::kPathName)->getComponent<game::Waypoint_System>();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->waypoints.size(), ways.size());
  // The drivers' rays leave the road and the ground out.
  for (GameObject* g : roads) EXPECT_EQ(g->layer(), content::kDriveSurfaceLayer) << g->name();
  for (GameObject* g : grounds) EXPECT_EQ(g->layer(), content::kDriveSurfaceLayer) << g->name();

  // Slow zones: trigger pieces with the zone's speed, out of the rays' way.
  const auto zones = numbered(content::kSpeedLimitsName, "Speed Limit ");
  ASSERT_EQ(zones.size(), data().speedLimits.size());
  for (std::size_t i = 0; i < zones.size(); ++i) {
    ASSERT_GT(zones[i]->transform().childCount(), 0) << zones[i]->name();
    for (engine::Transform* piece : zones[i]->transform().children()) {
      auto* limiter = piece->gameObject().getComponent<game::Speed_Limiter>();
      ASSERT_NE(limiter, nullptr);
      EXPECT_FLOAT_EQ(limiter->racerSpeed, data().speedLimits[i].speed);
      EXPECT_FLOAT_EQ(limiter->playerSpeed, data().speedLimits[i].speed);
      EXPECT_TRUE(piece->gameObject().getComponent<engine::BoxCollider>()->isTrigger());
      EXPECT_EQ(piece->gameObject().layer(), engine::kIgnoreRaycastLayer);
    }
  }
  // Wrong-way blockers in driving order, all passable, none drawn.
  const auto blockers = numbered(content::kWrongWayName, "Blocker ");
  ASSERT_EQ(blockers.size(), data().wrongWay.size());
  auto* manager = GameObject::find(content::kWrongWayName)->getComponent<game::WrongWay_Manager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->blockers.size(), blockers.size());
  for (std::size_t i = 0; i < blockers.size(); ++i) {
    EXPECT_EQ(manager->blockers[i].get(), blockers[i]);
    EXPECT_EQ(blockers[i]->getComponent<game::WrongWay_Trigger>()->blockerID, static_cast<int>(i));
    EXPECT_TRUE(blockers[i]->getComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_FALSE(blockers[i]->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_EQ(blockers[i]->layer(), engine::kIgnoreRaycastLayer);
  }

  // The tier component comes first, so its tier is applied before anything
  // starts, and the tier is saved; the loader's saved level then holds.
  const auto& roots = eng.activeScene().roots();
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots.front()->name(), "Device Tier");
  EXPECT_NE(roots.front()->getComponent<Drelmark::DeviceQuality3Bootstrap>(), nullptr);
  EXPECT_TRUE(engine::SavedPrefs::hasKey(game::PrefKeys::kDQ3Tier));
  EXPECT_EQ(engine::QualitySettings::getQualityLevel(), 3);

  // The scene's effects, switched off by the absent saved switches.
  auto* volume = engine::findObjectOfType<engine::PostProcessVolume>();
  ASSERT_NE(volume, nullptr);
  EXPECT_FALSE(volume->profile->tryGet<engine::MotionBlur>()->active);
  EXPECT_FALSE(volume->profile->tryGet<engine::DepthOfField>()->active);
  EXPECT_FALSE(volume->profile->tryGet<engine::ScreenSpaceReflections>()->active);

  // The settings loader drives the music and hides the scenery.
  auto* loader = engine::findObjectOfType<game::Load_Settings>();
  ASSERT_NE(loader, nullptr);
  ASSERT_EQ(loader->trees.size(), 1u);
  EXPECT_EQ(loader->trees[0].get(), GameObject::find(content::kSceneryName));
  ASSERT_TRUE(loader->music);
  EXPECT_TRUE(loader->music->isPlaying());
  EXPECT_TRUE(loader->music->loop());
  EXPECT_FLOAT_EQ(loader->music->volume(), 0.7f);

  // A frame from the grid, the race camera behind the fullest field, stays
  // within the phone's budget at quality 3; an intro is skipped first.
  if (auto* intro = engine::findObjectOfType<game::Start_Cutscene>()) {
    intro->Skip_Cutscene();
    eng.runFrames(2);
  }
  EXPECT_LE(render->lastFrame().drawCalls, 300);
  EXPECT_GT(render->lastFrame().drawCalls, 20);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackScene, ::testing::Range(0, 9), tracktest::nameOfTrack);

class TrackSceneTrees : public TrackScene {};

TEST_P(TrackSceneTrees, SwitchOffHidesTheSceneryButNotTheRoad) {
  load(0);
  GameObject* scenery = GameObject::find(content::kSceneryName);
  EXPECT_EQ(scenery, nullptr) << "inactive objects are not found";
  EXPECT_FALSE(GameObject::findGameObjectsWithTag("Road").empty());
  EXPECT_NE(GameObject::find("Landmark"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackSceneTrees, ::testing::Values(0), tracktest::nameOfTrack);

}  // namespace
