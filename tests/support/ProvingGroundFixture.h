#pragma once
// The proving ground loaded as a player meets it: a desktop with a keyboard,
// or a touch screen when the test's parameter is true.

#include <gtest/gtest.h>

#include "content/proving_ground/ProvingGround.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

class ProvingGroundFixture : public ::testing::TestWithParam<bool> {
 protected:
  // Loads the scene on a fresh store and runs frames until its controls are set up.
  void loadProvingGround(int frames) {
    saved_ = engine::Device::facts();
    engine::Device::mutableFacts().hasKeyboard = true;
    engine::Device::mutableFacts().hasTouchScreen = touch();
    engine::SavedPrefs::openInMemory();
    engine::InputInjector::reset();
    engine::installInput(eng);
    engine::installAudio(eng, true);
    eng.scenes().registerScene(content::kProvingGroundSceneName, content::buildProvingGround);
    eng.scenes().loadScene(content::kProvingGroundSceneName);
    eng.runFrames(frames);
  }
  void TearDown() override {
    engine::InputInjector::reset();
    engine::Device::mutableFacts() = saved_;
  }
  bool touch() const { return GetParam(); }

  // Screen centre of a named UI object, where a finger would press it.
  engine::Vector2 centreOf(const char* name) {
    engine::GameObject* g = engine::GameObject::find(name);
    EXPECT_NE(g, nullptr) << name;
    if (!g) return {};
    const auto c = g->getComponent<engine::RectTransform>()->worldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  }

  engine::Engine eng;

 private:
  engine::DeviceFacts saved_;
};

}  // namespace testsupport
