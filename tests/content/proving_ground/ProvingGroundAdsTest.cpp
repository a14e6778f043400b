// While a full-screen ad is on its way, the proving ground's HUD and its
// on-screen controls are out of sight and out of reach.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdSafetyManager.h"
#include "tests/support/ProvingGroundFixture.h"

namespace {

// Loads the proving ground with and without an AdSafetyManager and compares the HUD canvases on
// show with this set of names. The canvases register while the scene loads, so the manager has to
// exist before load is called.
const std::set<std::string> kHud = {"Race Canvas", "Gauge Canvas", "Nitro Canvas"};

std::set<std::string> shownHud() {
  std::set<std::string> out;
  // Looks at active root canvases, so a canvas that was switched off drops out of the result;
  // other canvases are filtered out by name.
  for (engine::Canvas* c : engine::Canvas::activeRootCanvases())
    if (kHud.count(c->gameObject().name())) out.insert(c->gameObject().name());
  return out;
}

void load(engine::Engine& eng) {
  engine::installInput(eng);
  engine::installAudio(eng, true);
  testsupport::loadProvingGround(eng, 2);
}

TEST(ProvingGroundAds, TheHudCanvasesGoOffForTheAdAndComeBackAfterIt) {
  engine::log::setConsoleEnabled(false);
  engine::Engine eng;
  auto* safety = engine::GameObject::create("Ad Safety")->addComponent<game::AdSafetyManager>();
  load(eng);
  EXPECT_EQ(safety->RegisteredCount(), 3);
  EXPECT_EQ(shownHud(), kHud);
  safety->PrepareForAdLoad(false);
  EXPECT_TRUE(shownHud().empty());
  eng.step();
  safety->RestoreAfterAdLoad();
  EXPECT_EQ(shownHud(), kHud);
  // The console switch is global and outlives the engine, so it is turned back on for later tests.
  engine::log::setConsoleEnabled(true);
}

TEST(ProvingGroundAds, WithoutTheRegistryEachCanvasWarnsOnce) {
  engine::log::setConsoleEnabled(false);
  engine::Engine eng;
  engine::LogCapture log;
  load(eng);
  // One warning for each of the three HUD canvases, which stay visible all the same.
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "[AdSafetyAssigner] AdSafetyManager not found."), 3);
  EXPECT_EQ(shownHud(), kHud);
  engine::log::setConsoleEnabled(true);
}

}  // namespace
