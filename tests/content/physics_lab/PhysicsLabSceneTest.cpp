// The "Physics Lab" scene as a player opens it: something to look at.

#include <gtest/gtest.h>

#include "content/physics_lab/PhysicsLab.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"

TEST(PhysicsLabScene, ACameraSeesTheLitCarTheGroundAndTheSlope) {
  engine::Engine eng;
  engine::RenderOptions o;
  o.headless = true;
  engine::RenderModule* render = engine::installRender(eng, o);
  ASSERT_NE(render, nullptr);
  eng.scenes().registerScene(content::kPhysicsLabSceneName, content::buildPhysicsLabScene);
  ASSERT_TRUE(eng.scenes().loadScene(content::kPhysicsLabSceneName));
  eng.runFrames(3);
  const engine::FrameStats& s = render->lastFrame();
  EXPECT_EQ(s.cameras, 1);
  // The ground, the slope, the car's shell and its four wheels at least.
  EXPECT_GE(s.visibleRenderers, 7);
  EXPECT_GE(s.shadowCasters, 5) << "the sun casts the car's shadows";
}
