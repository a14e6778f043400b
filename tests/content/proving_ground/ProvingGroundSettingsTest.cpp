// The proving ground's loader at its scene start: the plain sky and no
// anti-aliasing at the lowest levels, the scene's sky and temporal
// anti-aliasing above; the missing music, trees and volume are left alone.

#include <gtest/gtest.h>

#include <string>

#include "content/proving_ground/ProvingGround.h"
#include "content/proving_ground/ProvingGroundSettings.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "game/settings/Load_Settings.h"
#include "tests/support/ProvingGroundFixture.h"

namespace {

TEST(ProvingGroundSettingsTest, QualityLevelSetsSkyAndAntiAliasing) {
  struct Case {
    int level;
    bool lowSky;
    engine::AntialiasingMode aa;
  };
  const Case cases[] = {{0, true, engine::AntialiasingMode::None}, {3, false, engine::AntialiasingMode::Temporal}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    engine::Engine eng;
    engine::SavedPrefs::setInt("QualityLevel", c.level);
    engine::installInput(eng);
    engine::installAudio(eng, true);
    testsupport::loadProvingGround(eng, 2);

    engine::GameObject* settings = engine::GameObject::find(content::kSettingsName);
    ASSERT_NE(settings, nullptr);
    auto* loader = settings->getComponent<game::Load_Settings>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->skyBox);
    EXPECT_EQ(engine::RenderSettings::current().skybox == loader->skyBox, c.lowSky);
    EXPECT_EQ(engine::QualitySettings::getQualityLevel(), c.level);
    auto* data = engine::GameObject::findWithTag("MainCamera")->getComponent<engine::CameraRenderData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->antialiasing, c.aa);
  }
}

}  // namespace
