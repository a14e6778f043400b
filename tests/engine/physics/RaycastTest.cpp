/*
 * Checks scene queries: single rays, all hits along a ray and sphere casts, with their layer masks
 * and trigger modes. Most tests place colliders and query at once without running the engine, so
 * new colliders must be visible straight away. Tests that move things run it first, because moved
 * objects are seen where the last step put them. Distances follow from the box faces, half the
 * size in front of the centre.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "PhysicsTestSupport.h"

using namespace physics_test;

namespace {

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, NearestHitWithPointNormalAndDistance) {
  staticBox("Near", {0, 0, 5}, {2, 2, 2});
  staticBox("Far", {0, 0, 10}, {2, 2, 2});
  RaycastHit hit;
  // The direction has length 2 but the distance is still 4, to the near face at z 4. Distances are
  // in metres, not in multiples of the direction.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 2}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Near");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
  EXPECT_TRUE(Vector3::approximately(hit.point, {0, 0, 4}, 1e-5f));
  EXPECT_TRUE(Vector3::approximately(hit.normal, {0, 0, -1}, 1e-5f));
  EXPECT_FALSE(hit.isTrigger);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // A range of 3.9 ends just short of the face at 4. The zero and NaN directions after it must
  // give no hit instead of a meaningless one.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f));
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {NAN, 0, 1}, hit));
}

// A layer is a bit number and the mask holds one bit for each layer the ray may hit: 1 << 8 finds
// layer 8 and not layer 9.
struct MaskCase {
  int layer;
  int mask;
  bool hits;
};

class RayMasks : public PhysicsFixture, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMasks, LayerMaskDecides) {
  const MaskCase c = GetParam();
  // The layer is set after the collider was added, and the query must already go by the new one.
  staticBox("Target", {0, 0, 5}, {2, 2, 2})->setLayer(c.layer);
  RaycastHit hit;
  EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask), c.hits);
}

// Layer 31 is the sign bit of the int mask, so it is the one a signed shift or comparison could
// lose. A mask of 0 hits nothing.
INSTANTIATE_TEST_SUITE_P(
    Layers, RayMasks,
    ::testing::Values(MaskCase{0, kDefaultRaycastLayers, true},
                      MaskCase{kIgnoreRaycastLayer, kDefaultRaycastLayers, false},
                      MaskCase{kIgnoreRaycastLayer, kAllLayers, true},
                      MaskCase{8, 1 << 8, true}, MaskCase{9, 1 << 8, false},
                      MaskCase{31, kDefaultRaycastLayers, true}, MaskCase{0, 0, false}));

// The expected name tells the outcome: "Zone" if triggers count, "Wall" if the ray goes through to
// the solid box behind.
struct TriggerCase {
  bool global;
  QueryTriggerInteraction query;
  const char* expected;
};

class RayTriggers : public RaycastTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(RayTriggers, TriggersCountOrNot) {
  const TriggerCase c = GetParam();
  staticBox("Zone", {0, 0, 3}, {2, 2, 1})->getComponent<BoxCollider>()->setIsTrigger(true);
  staticBox("Wall", {0, 0, 6}, {2, 2, 1});
  // Each case sets the global flag itself and does not lean on its default.
  Physics::setQueriesHitTriggers(c.global);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kDefaultRaycastLayers, c.query));
  EXPECT_EQ(hit.gameObject->name(), c.expected);
  EXPECT_EQ(hit.isTrigger, std::string(c.expected) == "Zone");
}

// The flag matters only under UseGlobal. Ignore and Collide win over it, so their rows use the
// opposite flag value.
INSTANTIATE_TEST_SUITE_P(
    Modes, RayTriggers,
    ::testing::Values(TriggerCase{true, QueryTriggerInteraction::UseGlobal, "Zone"},
                      TriggerCase{false, QueryTriggerInteraction::UseGlobal, "Wall"},
                      TriggerCase{true, QueryTriggerInteraction::Ignore, "Wall"},
                      TriggerCase{false, QueryTriggerInteraction::Collide, "Zone"}));

// Three levels tell the fields apart: the collider is on the leaf, the body on the middle object,
// and the root has neither. The leaf's centre is at z 8 - 2 = 6 and a default box is 1 m wide,
// hence the hit at 5.5.
TEST_F(RaycastTest, ChildColliderReportsItsBodyAndRootObject) {
  GameObject* root = GameObject::create("Car");
  root->transform().setPosition({0, 0, 8});
  GameObject* mid = GameObject::create("Body");
  mid->transform().setParent(&root->transform(), false);
  GameObject* leaf = GameObject::create("Bumper");
  leaf->transform().setParent(&mid->transform(), false);
  leaf->transform().setLocalPosition({0, 0, -2});
  leaf->addComponent<BoxCollider>();
  Rigidbody* rb = mid->addComponent<Rigidbody>();
  rb->setUseGravity(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, leaf);
  EXPECT_EQ(hit.transform, &leaf->transform());
  EXPECT_EQ(hit.collider, leaf->getComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.root, root);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
  staticBox("Around", {0, 0, 0}, {2, 2, 2});
  staticBox("Beyond", {0, 0, 5}, {2, 2, 2});
  ball("Ball", {0, 0, -5}, 1.0f)->setUseGravity(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Beyond");
  // Starts at the ball's centre and leaves through its far side. Nothing lies behind it, so there
  // is no hit at all.
  EXPECT_FALSE(Physics::raycast({0, 0, -5}, {0, 0, -1}, hit));  // inside the ball
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Ball");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
}

TEST_F(RaycastTest, AllHitsAlongARayNearestFirst) {
  // Made out of order, so that the sorted result cannot come from the order of creation. "Aside"
  // starts at x 4.5 and must not appear.
  staticBox("C", {0, 0, 9}, {2, 2, 2});
  staticBox("A", {0, 0, 3}, {2, 2, 2});
  staticBox("B", {0, 0, 6}, {2, 2, 1})->getComponent<BoxCollider>()->setIsTrigger(true);
  staticBox("Aside", {5, 0, 6}, {1, 1, 1});
  auto hits = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "A");
  EXPECT_EQ(hits[1].gameObject->name(), "B");
  EXPECT_EQ(hits[2].gameObject->name(), "C");
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100, kDefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore)
                .size(),
            2u);
}

TEST_F(RaycastTest, SphereCastFindsWhatARayWouldMiss) {
  // The post begins at x 0.6, out of a ray's way but within the 0.7 radius of the sphere. They
  // touch when the centre is sqrt(0.49 - 0.36) = 0.36 m before the face at z 5.8, at a distance of
  // about 5.44.
  staticBox("Post", {0.8f, 0, 6}, {0.4f, 2, 0.4f});
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.7f, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.gameObject->name(), "Post");
  EXPECT_GT(hit.distance, 4.5f);
  EXPECT_LT(hit.distance, 5.8f);
  EXPECT_FALSE(Physics::sphereCast({0, 0, 0}, 0.7f, {0, 0, 1}, hit, 3));
}

TEST_F(RaycastTest, MeshColliderIsHitFromEitherSide) {
  GameObject* g = GameObject::create("Road");
  g->transform().setPosition({0, 1, 0});
  // Two triangles make a 10 m square at y 1, wound so that their front faces up. The rays at x 1,
  // z 1 meet the diagonal both triangles share, so they must not slip through between them.
  g->addComponent<MeshCollider>()->setMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
                                           {0, 1, 2, 0, 2, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({1, 3, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
  EXPECT_TRUE(Vector3::approximately(hit.normal, {0, 1, 0}, 1e-4f));
  ASSERT_TRUE(Physics::raycast({1, -3, 1}, {0, 1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  // From below, the normal is turned to face the ray.
  EXPECT_TRUE(Vector3::approximately(hit.normal, {0, -1, 0}, 1e-4f));
  EXPECT_FALSE(Physics::raycast({6, 3, 1}, {0, -1, 0}, hit));
}

TEST_F(RaycastTest, RaysSeeBodiesWhereTheLastStepLeftThem) {
  Rigidbody* rb = ball("Mover", {0, 0, 5}, 0.5f);
  rb->setUseGravity(false);
  rb->setVelocity({10, 0, 0});
  eng.runSeconds(1.0f);
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Reads the position from the body instead of assuming exactly 10 m of travel.
  const Vector3 p = rb->position();
  ASSERT_TRUE(Physics::raycast({p.x, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(RaycastTest, BadMeshIndicesAreLeftOut) {
  LogCapture log;
  GameObject* g = GameObject::create("Broken");
  // Three vertices and seven indices: 0 1 2 is good, 0 1 7 points past the last vertex, and the
  // final 1 is left without a triangle. The good triangle must still be hit, and the two bad parts
  // give two warnings.
  g->addComponent<MeshCollider>()->setMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}},
                                           {0, 1, 2, 0, 1, 7, 1});
  RaycastHit hit;
  EXPECT_TRUE(Physics::raycast({-4, 1, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(log.count(LogLevel::Warning), 2);
}


TEST_F(RaycastTest, StaticCollidersMovedByCodeOrRehungAreSeenWhereTheyNowAre) {
  GameObject* holder = GameObject::create("Holder");
  GameObject* post = staticBox("Post", {0, 0, 5}, {1, 1, 1});
  post->transform().setParent(&holder->transform());
  GameObject* other = staticBox("Other", {3, 0, 5}, {1, 1, 1});
  eng.runFrames(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, post);

  // Moved itself, or with its parent: the next step brings it in.
  post->transform().setPosition({0, 0, 8});
  // Moving a transform does not reach the queries by itself; the engine has to run before the new
  // place counts.
  eng.runFrames(2);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
  // The post was at z 8 under a holder at the origin, so it goes along to z 4 and its face to 3.5.
  // The other box lands behind it on the same ray.
  holder->transform().setPosition({0, 0, -4});
  other->transform().setPosition({0, 0, 10});
  eng.runFrames(2);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  EXPECT_EQ(hit.gameObject, post);

  // Hung under a body, the next query already reports the body.
  Rigidbody* body = dynamicBox("Body", {0, 20, 0}, {1, 1, 1});
  body->setUseGravity(false);
  // Without the false argument the post keeps its world pose, so the ray at y 0 still finds it
  // although the body is at y 20. Nothing runs in between, so the query must look up the body at
  // once.
  post->transform().setParent(&body->transform());
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, post);
  EXPECT_EQ(hit.rigidbody, body);
}

}  // namespace
