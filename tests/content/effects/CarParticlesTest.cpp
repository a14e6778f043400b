// The spark, wheel-smoke and exhaust-flame set-ups.

#include <gtest/gtest.h>

#include "content/effects/CarParticles.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace {

TEST(CarParticles, SparksAndSmokeRunWithTheirEmissionOff) {
  engine::Engine eng;
  // Both set-up functions share one signature, so the same steps run on each in turn.
  for (auto add : {content::effects::addSparks, content::effects::addWheelSmoke}) {
    auto* obj = engine::GameObject::create("fx");
    engine::ParticleSystem* ps = add(*obj);
    // Ten frames of playing without a particle: the system runs, and its emission flag alone holds
    // it back. Switching that flag on is enough, with no new play().
    eng.runFrames(10);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->emission().enabled = true;
    eng.runFrames(10);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(ps->main().simulationSpace, engine::ParticleSimulationSpace::World) << "left behind the car";
  }
}

TEST(CarParticles, ExhaustFlameBurstsOnEveryPlay) {
  engine::Engine eng;
  auto* obj = engine::GameObject::create("flame");
  engine::ParticleSystem* ps = content::effects::addExhaustFlame(*obj);
  eng.runFrames(5);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  // The second round shows that the burst comes again after the system has stopped by itself.
  for (int round = 0; round < 2; ++round) {
    ps->play();
    eng.step();
    // So many particles after a single frame mean a burst, as a steady rate would build up over
    // several frames.
    EXPECT_GE(ps->particleCount(), 14) << "round " << round;
    eng.runSeconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 0) << "a short tongue, gone again";
    EXPECT_FALSE(ps->isPlaying());
  }
}

}  // namespace
