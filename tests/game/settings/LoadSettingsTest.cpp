/*
 * Checks that the settings loader reads the saved preferences in its start and carries them into a
 * live scene: quality level, sky and camera anti-aliasing, post effects, trees, music volume and
 * position markers. fresh() builds the scene, the test then writes preferences, and load() adds
 * the loader, hands it the scene's references and steps once. That order matters, because a
 * preference written after load() would come too late for the start. Tests with a table call
 * fresh() for each row, so that neither scene state nor saved values pass from one row to the
 * next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "game/settings/Load_Settings.h"

using engine::AntialiasingMode;
using engine::GameObject;
using engine::SavedPrefs::setInt;
using engine::TemporalAAQuality;
using game::Load_Settings;

namespace {

// Takes the place of the race manager, which the loader reaches through the LocalPositionSwitch
// interface. The optional stays empty until the loader calls, so "never told" differs from "told
// false".
class FakeRace : public engine::Component, public game::LocalPositionSwitch {
 public:
  void setShowLocalPosition(bool show) override { showLocalPosition = show; }
  std::optional<bool> showLocalPosition;
};

class LoadSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }

  // A new engine with a scene of two cameras, a volume, music and two trees.
  void fresh(bool withVolume = true) {
    // Destroys the old engine before the new one is made. With the assignment alone, the new
    // engine would be built while the old one was still alive.
    eng.reset();
    eng = std::make_unique<engine::Engine>();
    sceneSky = engine::Material::create("Scene Sky");
    lowSky = engine::Material::create("Low Sky");
    engine::RenderSettings::current().skybox = sceneSky;

    GameObject* cam = GameObject::create("Main Camera");
    cam->addComponent<engine::Camera>();
    camData = cam->addComponent<engine::CameraRenderData>();
    // Fast is a mode that none of the levels 0 to 4 picks, so finding it after the load shows that
    // the camera was left alone.
    camData->antialiasing = AntialiasingMode::Fast;
    camData->taaQuality = TemporalAAQuality::Low;
    GameObject::create("Plain Camera")->addComponent<engine::Camera>();  // no render data

    // The volume and effect pointers are set only in this block, so a test that calls fresh(false)
    // must not use them.
    if (withVolume) {
      volume = GameObject::create("Volume")->addComponent<engine::PostProcessVolume>();
      blur = volume->profile->add<engine::MotionBlur>();
      dof = volume->profile->add<engine::DepthOfField>();
      ssr = volume->profile->add<engine::ScreenSpaceReflections>();
    }

    music = GameObject::create("Music")->addComponent<engine::AudioSource>();
    music->setVolume(0.8f);
    tree1 = GameObject::create("Tree 1");
    tree2 = GameObject::create("Tree 2");
  }

  // Builds the loader with the scene's references and lets its start run.
  Load_Settings* load(bool withReferences = true) {
    // The references may be filled in after the component is added, because the loader does not
    // read them until its start runs in the step below.
    loader = GameObject::create("Settings")->addComponent<Load_Settings>();
    if (withReferences) {
      loader->skyBox = lowSky;
      loader->music = music;
      // The gap in the middle checks that a null tree is skipped and the one after it is still
      // handled.
      loader->trees = {tree1, nullptr, tree2};
    }
    eng->step();
    return loader;
  }

  std::unique_ptr<engine::Engine> eng;
  std::shared_ptr<engine::Material> sceneSky, lowSky;
  engine::CameraRenderData* camData = nullptr;
  engine::PostProcessVolume* volume = nullptr;
  engine::MotionBlur* blur = nullptr;
  engine::DepthOfField* dof = nullptr;
  engine::ScreenSpaceReflections* ssr = nullptr;
  engine::AudioSource* music = nullptr;
  GameObject* tree1 = nullptr;
  GameObject* tree2 = nullptr;
  Load_Settings* loader = nullptr;
};

// One saved level and what it should lead to. engineLevel is kept apart because the engine limits
// the number: a saved 7 gives 4.
struct QualityCase {
  int level;
  bool lowSky;
  AntialiasingMode aa;
  TemporalAAQuality taa;
  int engineLevel;
};

TEST_F(LoadSettingsTest, QualityLevelPicksSkyAndCameraAntiAliasing) {
  const QualityCase cases[] = {
      {0, true, AntialiasingMode::None, TemporalAAQuality::Low, 0},
      {1, true, AntialiasingMode::None, TemporalAAQuality::Low, 1},
      {2, false, AntialiasingMode::Temporal, TemporalAAQuality::High, 2},
      {3, false, AntialiasingMode::Temporal, TemporalAAQuality::VeryHigh, 3},
      {4, false, AntialiasingMode::Temporal, TemporalAAQuality::VeryHigh, 4},
      // Outside 0..4: the engine takes the nearest level and the cameras stay
      // as they were.
      {-1, false, AntialiasingMode::Fast, TemporalAAQuality::Low, 0},
      {5, false, AntialiasingMode::Fast, TemporalAAQuality::Low, 4},
      {7, false, AntialiasingMode::Fast, TemporalAAQuality::Low, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    fresh();
    // Written after fresh(), since the new engine starts with empty preferences; the rows marked
    // absent in other tests depend on that.
    setInt("QualityLevel", c.level);
    load();
    EXPECT_EQ(engine::RenderSettings::current().skybox, c.lowSky ? lowSky : sceneSky);
    EXPECT_EQ(camData->antialiasing, c.aa);
    EXPECT_EQ(camData->taaQuality, c.taa);
    EXPECT_EQ(engine::QualitySettings::getQualityLevel(), c.engineLevel);
  }
}

// 0 switches an effect off and 1 switches it on, while any other number keeps the scene's own
// state, as the two rows with 2 show. An absent value reads as 0, so it switches off an effect
// that the scene had on.
TEST_F(LoadSettingsTest, EffectSwitchesFollowZeroAndOneOnly) {
  struct Case {
    std::optional<int> saved;
    bool sceneState;
    bool expected;
  };
  const Case cases[] = {
      {0, true, false}, {1, false, true}, {2, true, true}, {2, false, false}, {std::nullopt, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "absent");
    fresh();
    if (c.saved) {
      setInt("MotionBlur", *c.saved);
      setInt("DepthOfField", *c.saved);
      setInt("SSR", *c.saved);
    }
    // Sets the scene's own state after the rebuild and before the load, which may then overrule
    // it.
    blur->active = dof->active = ssr->active = c.sceneState;
    load();
    EXPECT_EQ(blur->active, c.expected);
    EXPECT_EQ(dof->active, c.expected);
    EXPECT_EQ(ssr->active, c.expected);
  }
}

// Unlike the effect switches, every number but 0 counts as on here, so 3 shows the trees. An
// absent value reads as 0 and hides them.
TEST_F(LoadSettingsTest, TreesHideOnlyAtZero) {
  struct Case {
    std::optional<int> saved;
    bool visible;
  };
  const Case cases[] = {{std::nullopt, false}, {0, false}, {3, true}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "absent");
    fresh();
    if (c.saved) setInt("RenderTrees", *c.saved);
    load();
    EXPECT_EQ(tree1->activeSelf(), c.visible);
    EXPECT_EQ(tree2->activeSelf(), c.visible);
  }
}

TEST_F(LoadSettingsTest, TreesStayWhenTheFirstEntryIsMissing) {
  loader = GameObject::create("Settings")->addComponent<Load_Settings>();
  // An absent preference would hide the trees, but a null first entry makes the loader leave the
  // whole list alone, so tree1 stays visible.
  loader->trees = {nullptr, tree1};
  eng->step();
  EXPECT_TRUE(tree1->activeSelf());
}

TEST_F(LoadSettingsTest, MusicVolumeFollowsTheSavedValue) {
  load();
  EXPECT_FLOAT_EQ(music->volume(), 0.0f) << "absent reads 0";

  // Builds a new scene with new preferences; music then points at the new source, again at 0.8.
  SetUp();
  engine::SavedPrefs::setFloat("Music", 0.35f);
  // The start has already applied a saved volume when this call replaces it at once, without
  // another step.
  load()->Update_MusicVolume(0.6f);
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
}

TEST_F(LoadSettingsTest, PositionMarkersOnlyAtThree) {
  struct Case {
    std::optional<int> saved;
    bool show;
  };
  const Case cases[] = {{3, true}, {1, false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    fresh();
    // The race object must exist before load(), as the loader looks for it during its start.
    auto* race = GameObject::create("Race Manager")->addComponent<FakeRace>();
    if (c.saved) setInt("ShowLocalPosition", *c.saved);
    load();
    // Shows that the loader did call the switch, and guards the dereference on the next line.
    ASSERT_TRUE(race->showLocalPosition.has_value());
    EXPECT_EQ(*race->showLocalPosition, c.show);
  }
}

// A menu scene: no sky, trees, music, race or volume; the quality still applies.
TEST_F(LoadSettingsTest, MissingReferencesAreSkipped) {
  // SetUp has already built a scene with a volume, so it is replaced by one without.
  fresh(false);
  setInt("QualityLevel", 2);
  setInt("MotionBlur", 1);
  load(false);
  EXPECT_EQ(engine::RenderSettings::current().skybox, sceneSky);
  EXPECT_EQ(camData->antialiasing, AntialiasingMode::Temporal);
  EXPECT_EQ(engine::QualitySettings::getQualityLevel(), 2);
  // Direct calls after the start must cope as well: there is no volume to hold the effect, and the
  // music source was never handed to the loader, so it keeps its 0.8.
  loader->Set_SSR(false);
  loader->Update_MusicVolume(1.0f);
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
}

TEST_F(LoadSettingsTest, ProfileWithoutTheEffectChangesNothing) {
  // The blur pointer is not used after this. The saved 0 for SSR must still take effect, which
  // shows that a missing effect does not stop the others from being set, and the 2 leaves depth of
  // field as active as it was when added.
  volume->profile->remove<engine::MotionBlur>();
  setInt("MotionBlur", 0);
  setInt("DepthOfField", 2);
  setInt("SSR", 0);
  load();
  EXPECT_FALSE(ssr->active);
  EXPECT_TRUE(dof->active);
}

}  // namespace
