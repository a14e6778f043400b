#pragma once
// The proving ground as the tests load it: the scene alone, or as a player
// meets it, on a desktop with a keyboard or a touch screen when the test's
// parameter is true.

#include <gtest/gtest.h>

#include "content/proving_ground/ProvingGround.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

// Registers and loads the proving ground on eng, then runs frames (the first
// builds the scene). The modules the test needs are its own to install.
inline void loadProvingGround(engine::Engine& eng, int frames) {
  eng.scenes().registerScene(content::kProvingGroundSceneName, content::buildProvingGround);
  ASSERT_TRUE(eng.scenes().loadScene(content::kProvingGroundSceneName));
  eng.runFrames(frames);
}

class ProvingGroundFixture : public ::testing::TestWithParam<bool> {
 protected:
  // Loads the scene (on the fixture's fresh engine, so a fresh store) and runs
  // frames until its controls are set up.
  void loadProvingGround(int frames) {
    engine::Device::mutableFacts().hasKeyboard = true;
    engine::Device::mutableFacts().hasTouchScreen = touch();
    engine::installInput(eng);
    engine::installAudio(eng, true);
    testsupport::loadProvingGround(eng, frames);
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
};

}  // namespace testsupport
