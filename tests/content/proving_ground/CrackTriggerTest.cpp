// Breakable props: only cars break them, the pieces turn physical, the sound
// plays once and the prop goes destroyDelay seconds after the first car.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/proving_ground/ProvingGround.h"
#include "content/proving_ground/ProvingGroundProps.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/vehicle/Crack_Trigger.h"
#include "tests/support/ProvingGroundFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Sends moving bodies into props that carry a Crack_Trigger and watches the startDestroy flag, the
// rigidbodies on the pieces in crackRigids and the removal of the prop. The first fixture builds a
// ground and one cone by hand, and its tests launch tagged blocks at it; the second loads the
// proving ground and drives its car by injected input. Tests that outlast the prop hold it in an
// engine::Ref, which reads false once the object is gone, and leave the raw cone and crack
// pointers alone from then on.
class CrackTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installAudio(eng, true);
    GameObject* ground = GameObject::create("Ground");
    ground->setTag("Ground");
    auto* box = ground->addComponent<engine::BoxCollider>();
    box->setSize({200, 1, 200});
    // A box one unit high centred at -0.5 has its top at y = 0, the height the cone is placed at.
    box->setCenter({0, -0.5f, 0});
    cone = content::addTrafficCone({0, 0, 0});
    crack = cone->getComponent<game::Crack_Trigger>();
    eng.runFrames(2);
  }

  // A weightless block sliding along +z into the cone from this far back.
  GameObject* mover(const char* tag, float back = 3.0f, float speed = 6.0f) {
    GameObject* g = GameObject::create(tag);
    g->setTag(tag);
    // With the defaults the front face starts at z = -2.5 and reaches the cone's origin after
    // about 0.42 s at 6 units/s. The underside sits at 0.1, clear of the ground, so nothing slows
    // the block on its way.
    g->transform().setPosition({0, 0.6f, -back});
    g->addComponent<engine::BoxCollider>()->setSize({1, 1, 1});
    auto* rb = g->addComponent<engine::Rigidbody>();
    rb->setMass(1000);
    rb->setUseGravity(false);
    rb->setVelocity({0, 0, speed});
    return g;
  }

  // Reads through crack, so call it only while the prop still exists.
  std::vector<GameObject*> pieces() const {
    std::vector<GameObject*> r;
    for (const auto& p : crack->crackRigids) r.push_back(p.get());
    return r;
  }

  engine::Engine eng;
  GameObject* cone = nullptr;
  game::Crack_Trigger* crack = nullptr;
};

TEST_F(CrackTriggerTest, DefaultsAndPieces) {
  EXPECT_EQ(crack->playerTag, "Player");
  EXPECT_EQ(crack->racerTag, "Racer");
  EXPECT_FLOAT_EQ(crack->destroyDelay, 5.0f);
  EXPECT_FALSE(crack->startDestroy);
  ASSERT_EQ(crack->crackRigids.size(), 2u);
  // Pieces start without a body, which is why finding one later proves that the prop broke.
  for (GameObject* p : pieces()) EXPECT_EQ(p->getComponent<engine::Rigidbody>(), nullptr);
}

// One flag drives all the checks: breaks is the expected flag, sound and piece bodies, and its
// opposite is whether the prop survives.
struct TagCase {
  const char* tag;
  bool breaks;
};

class CrackTriggerTagTest : public CrackTriggerTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(CrackTriggerTagTest, OnlyCarsBreakTheProp) {
  const TagCase c = GetParam();
  mover(c.tag);
  eng.runSeconds(1.0f);
  EXPECT_EQ(crack->startDestroy, c.breaks);
  EXPECT_EQ(cone->getComponent<engine::AudioSource>()->isPlaying(), c.breaks);
  for (GameObject* p : pieces()) EXPECT_EQ(p->getComponent<engine::Rigidbody>() != nullptr, c.breaks);
  engine::Ref<GameObject> prop(cone);
  // Contact comes by about 0.4 s, so the 5-second delay ends near 5.4 s, before this run stops at
  // 6 s.
  eng.runSeconds(5.0f);
  EXPECT_EQ(static_cast<bool>(prop), !c.breaks);
}

// The tag becomes the test name's suffix, so a new tag must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tags, CrackTriggerTagTest,
                         ::testing::Values(TagCase{"Player", true}, TagCase{"Racer", true},
                                           TagCase{"Untagged", false}, TagCase{"Ground", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(CrackTriggerTest, PiecesFallAndArePushed) {
  const Vector3 body = crack->crackRigids[1]->transform().position();
  mover("Player", 3.0f, 8.0f);
  eng.runSeconds(1.5f);
  const Vector3 after = crack->crackRigids[1]->transform().position();
  EXPECT_GT(after.z, body.z + 1.0f);  // shoved along by the block
  EXPECT_TRUE(crack->startDestroy);
}

TEST_F(CrackTriggerTest, SecondCarRepeatsOnlyThePieces) {
  engine::Ref<GameObject> prop(cone);
  mover("Player", 1.5f, 6.0f);
  // Single steps pin the first entry to the step it happens in; the cap of 60 ends the loop if the
  // block never arrives.
  for (int i = 0; i < 60 && !crack->startDestroy; ++i) eng.step();
  ASSERT_TRUE(crack->startDestroy);
  const float firstEntry = engine::Time::time();
  // A piece that lost its body is given one again by the next car.
  auto* bodyBefore = crack->crackRigids[0]->getComponent<engine::Rigidbody>();
  ASSERT_NE(bodyBefore, nullptr);
  engine::destroyImmediate(bodyBefore);
  mover("Racer", 2.0f, 6.0f)->transform().setPosition({0, 0.6f, -2.0f});
  eng.runSeconds(1.0f);
  EXPECT_NE(crack->crackRigids[0]->getComponent<engine::Rigidbody>(), nullptr);
  while (engine::Time::time() < firstEntry + 4.8f) eng.step();
  // Both limits count from the first car: the prop must still stand at 4.8 s and be gone by 5.2 s,
  // although a second car came in between.
  EXPECT_TRUE(prop);
  while (engine::Time::time() < firstEntry + 5.2f) eng.step();
  EXPECT_FALSE(prop);
}

TEST_F(CrackTriggerTest, PieceWithItsOwnBodyKeepsIt) {
  auto* own = crack->crackRigids[1]->addComponent<engine::Rigidbody>();
  own->setMass(7.0f);
  mover("Player");
  eng.runSeconds(1.0f);
  const auto bodies = crack->crackRigids[1]->getComponents<engine::Rigidbody>();
  ASSERT_EQ(bodies.size(), 1u);
  // The mass of 7 shows that the one remaining body is the piece's own and not a replacement.
  EXPECT_FLOAT_EQ(bodies[0]->mass(), 7.0f);
}

TEST_F(CrackTriggerTest, RemovalWaitsInScaledTime) {
  engine::Ref<GameObject> prop(cone);
  mover("Player", 1.5f);
  eng.runSeconds(0.5f);
  ASSERT_TRUE(crack->startDestroy);
  engine::Time::setTimeScale(0);
  // Ten seconds at time scale 0 is twice the delay, yet none of it may count towards removal.
  eng.runSeconds(10.0f);
  EXPECT_TRUE(prop);
  engine::Time::setTimeScale(1);
  eng.runSeconds(5.0f);
  EXPECT_FALSE(prop);
}

// The proving ground's own car, driven at the props.
class ProvingGroundPropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installInput(eng);
    engine::installAudio(eng, true);
    testsupport::loadProvingGround(eng, 2);
    car = GameObject::findWithTag("Player");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use car
    // unchecked.
    ASSERT_NE(car, nullptr);
  }

  engine::Engine eng;
  GameObject* car = nullptr;
};

TEST_F(ProvingGroundPropsTest, PropsStandBesideTheStraight) {
  int cones = 0, panels = 0;
  for (GameObject* g : eng.activeScene().roots()) {
    if (g->name() == content::kTrafficConeName) ++cones;
    if (g->name() == content::kFencePanelName) ++panels;
    if (!g->getComponent<game::Crack_Trigger>()) continue;
    // The difference is signed: a prop must stand more than 9 units to the lower-x side of the
    // straight.
    EXPECT_GT(content::provingGroundStraightX() - g->transform().position().x, 9.0f) << g->name();
  }
  // Without these counts the loop above would pass even if the scene held no props.
  EXPECT_GT(cones, 0);
  EXPECT_GT(panels, 0);
  // Standing still, nothing breaks them.
  eng.runSeconds(2.0f);
  for (GameObject* g : eng.activeScene().roots()) {
    if (auto* c = g->getComponent<game::Crack_Trigger>()) {
      EXPECT_FALSE(c->startDestroy) << g->name();
    }
  }
}

TEST_F(ProvingGroundPropsTest, CarDrivingIntoAConeBreaksIt) {
  GameObject* cone = content::addTrafficCone(car->transform().position() + Vector3(0, -0.05f, 20.0f));
  auto* crack = cone->getComponent<game::Crack_Trigger>();
  engine::Ref<GameObject> prop(cone);
  GameObject* body = crack->crackRigids[1].get();
  const float standing = body->transform().position().y;
  engine::InputInjector::setAxis("Vertical", 1);
  for (int i = 0; i < 600 && !crack->startDestroy; ++i) eng.step();
  ASSERT_TRUE(crack->startDestroy);
  ASSERT_NE(body->getComponent<engine::Rigidbody>(), nullptr);
  // Taken at the moment of the break, so the distance checked below is only what the piece travels
  // afterwards.
  const float z = body->transform().position().z;
  eng.runSeconds(1.0f);
  EXPECT_GT(body->transform().position().z, z + 1.0f);  // knocked ahead of the car
  EXPECT_NE(body->transform().position().y, standing);
  // Together with the second above this makes 5.5 s since the break, past the 5-second delay.
  eng.runSeconds(4.5f);
  EXPECT_FALSE(prop);
}

}  // namespace
