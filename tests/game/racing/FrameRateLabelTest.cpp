// The frame-rate label after a scene load reads the true rate.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Text.h"
#include "game/racing/vehicle/FPSCounter.h"

namespace {

// Frames of 1/50 s on a posed real clock after a load that takes 3 s; the
// label is read 0.5 s after the load.
class Frames : public engine::Component {
 public:
  double* clock = nullptr;
  std::string* shown = nullptr;
  engine::Ref<engine::Text> label;
  void update() override {
    *clock += 0.02;
    if (engine::Time::timeSinceLevelLoad() >= 0.5f) {
      *shown = label ? label->text() : "";
      engine::Application::quit();
    }
  }
};

TEST(FrameRateLabel, ReadsTheTrueRateHalfASecondAfterASlowLoad) {
  auto clock = std::make_shared<double>(50.0);
  std::string shown;
  engine::EngineSettings settings;
  settings.simulatedClock = false;
  settings.realClock = [clock] { return *clock; };
  engine::Engine eng(settings);
  engine::SavedPrefs::setInt("Show FPS", 3);
  eng.scenes().registerScene("Track", [clock, &shown](engine::Scene&) {
    *clock += 3.0;
    engine::GameObject* hud = engine::GameObject::create("HUD");
    auto* counter = hud->addComponent<game::FPSCounter>();
    counter->text = engine::GameObject::create("FPS")->addComponent<engine::Text>();
    auto* frames = hud->addComponent<Frames>();
    frames->clock = clock.get();
    frames->shown = &shown;
    frames->label = counter->text;
  });
  eng.scenes().loadScene("Track");
  eng.run();
  ASSERT_NE(shown.find(" fps"), std::string::npos) << shown;
  const int fps = std::stoi(shown);
  EXPECT_GE(fps, 40);
  EXPECT_LE(fps, 60);
}

}  // namespace
