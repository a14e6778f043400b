// The Garage scene adapts to the device: its tier component is built first.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/garage_scene/GarageScene.h"
#include "content/tracks/LevelList.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/UiModule.h"
#include "game/settings/DeviceQuality3Bootstrap.h"

namespace {

// Builds the garage scene in a fresh engine, then checks which root object comes first and what
// tier state the load leaves behind. Modules, command line and scene registrations are all in
// place before loadScene, and two frames run before anything is read.
TEST(GarageTier, TheTierComponentComesFirstAndAForcedTierIsSaved) {
  engine::Engine eng;
  engine::installInput(eng);
  engine::installAudio(eng, true);
  engine::installUi(eng);
  engine::Application::setCommandLineArgs({"racer", "-dq3=low"});
  eng.scenes().registerScene(content::kGarageSceneName, content::buildGarageScene);
  // Each track name gets a builder that does nothing, so the names are registered without any
  // track being built.
  for (std::string_view track : content::kLevelList)
    eng.scenes().registerScene(std::string(track), [](engine::Scene&) {});
  eng.scenes().loadScene(content::kGarageSceneName);
  eng.runFrames(2);

  const auto& roots = eng.activeScene().roots();
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots.front()->name(), "Device Tier");
  auto* tier = roots.front()->getComponent<Drelmark::DeviceQuality3Bootstrap>();
  ASSERT_NE(tier, nullptr);
  EXPECT_TRUE(tier->enabled());
  EXPECT_EQ(Drelmark::DeviceQuality3Bootstrap::Current(), Drelmark::ThreeTier::Low);
  // The fallback of -1 tells a key that was never written from the stored 0 that goes with Low.
  EXPECT_EQ(engine::SavedPrefs::getInt("DQ3_Tier", -1), 0);
}

}  // namespace
