// Body dents: how hard a hit pushes, how far the dent reaches, and repair.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collision.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/racing/vehicle/CarDamage.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Vertices on the car's nose line, 0.001, 0.25 and 0.5 m behind the front
// contact point (0, 0, 2), one far away and one under the car.
std::shared_ptr<engine::Mesh> noseMesh() {
  auto m = engine::Mesh::create("Nose");
  m->setVertices({{0, 0, 1.999f}, {0, 0, 1.75f}, {0, 0, 1.5f}, {1, 0, 0}, {0, -1, 0}});
  m->setTriangles({0, 1, 4, 1, 2, 4, 2, 3, 4});
  m->recalculateNormals();
  return m;
}

class CarDamageTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::installInput(eng);
    car = GameObject::create("Car");
    shared = noseMesh();
    body = part("Body");
    damage = car->addComponent<game::CarDamage>();
  }

  engine::MeshFilter* part(const char* name) {
    GameObject* g = GameObject::create(name);
    g->transform().setParent(&car->transform(), false);
    auto* f = g->addComponent<engine::MeshFilter>();
    f->setSharedMesh(shared);
    return f;
  }

  // A hit at the nose, the other side closing at rv.
  static engine::Collision hitAt(const Vector3& point, const Vector3& normal, const Vector3& rv) {
    engine::Collision c;
    c.relativeVelocity = rv;
    engine::ContactPoint p;
    p.point = point;
    p.normal = normal;
    c.contacts.push_back(p);
    return c;
  }

  float zOf(engine::MeshFilter* f, int i) { return f->mesh()->vertices()[static_cast<std::size_t>(i)].z; }

  engine::Engine eng;
  GameObject* car = nullptr;
  std::shared_ptr<engine::Mesh> shared;
  engine::MeshFilter* body = nullptr;
  game::CarDamage* damage = nullptr;
};

TEST_F(CarDamageTest, ImpactForceFollowsSpeedAndAngle) {
  struct Case {
    const char* name;
    Vector3 point, normal, rv;
    float force;  // push on the vertex 0.001 m from the point
  };
  const Case cases[] = {
      {"head-on 60 m/s", {0, 0, 2}, {0, 0, -1}, {0, 0, -60}, 1.0f},
      {"head-on 25 m/s", {0, 0, 2}, {0, 0, -1}, {0, 0, -25}, 0.5f},
      {"normal away from the centre", {0, 0, 2}, {0, 0, 1}, {0, 0, -60}, 0.0f},
  };
  eng.step();
  for (const Case& c : cases) {
    damage->Repair();
    damage->onCollisionEnter(hitAt(c.point, c.normal, c.rv));
    EXPECT_NEAR(1.999f - zOf(body, 0), c.force, 1e-3f) << c.name;
  }
}

TEST_F(CarDamageTest, LandingCountsATenth) {
  eng.step();
  // Straight down at 100 m/s onto ground just under vertex 4: speed 10, force 0.2.
  damage->onCollisionEnter(hitAt({0, -1.001f, 0}, {0, 1, 0}, {0, -100, 0}));
  EXPECT_NEAR(body->mesh()->vertices()[4].y, -1.0f + 0.2f, 1e-3f);
}

TEST_F(CarDamageTest, DentFallsOffWithinTheRange) {
  eng.step();
  damage->OnMeshForce({0, 0, 2}, 1.0f);
  EXPECT_NEAR(zOf(body, 0), 0.999f, 1e-3f);  // at the point: 1 m
  EXPECT_NEAR(zOf(body, 1), 1.0f, 1e-5f);    // 0.25 m away: 0.75 m
  EXPECT_FLOAT_EQ(zOf(body, 2), 1.5f);       // at the range's edge: still
  EXPECT_FLOAT_EQ(zOf(body, 3), 0.0f);
  EXPECT_EQ(shared->vertices()[0].z, 1.999f) << "the shared model is not dented";

  damage->OnMeshForce(engine::Vector4(0, 0, 2, 5.0f));  // force clamped to 1
  EXPECT_NEAR(zOf(body, 1), 1.0f, 1e-5f) << "vertex 1 is now 1 m from the point, out of range";
}

TEST_F(CarDamageTest, DentTurnsWithTheCar) {
  car->transform().setEulerAngles({0, 90, 0});  // the nose now points to +x
  eng.step();
  damage->OnMeshForce({2, 0, 0}, 1.0f);
  EXPECT_NEAR(zOf(body, 1), 1.0f, 1e-4f);
  EXPECT_NEAR(body->mesh()->vertices()[1].x, 0.0f, 1e-4f);
}

TEST_F(CarDamageTest, RepairOnTheRKeyRestoresAndRecomputesNormals) {
  eng.step();
  damage->OnMeshForce({0, 0, 2}, 1.0f);
  auto mesh = body->mesh();
  mesh->setNormals(std::vector<Vector3>(5, Vector3(1, 0, 0)));  // normals are not touched by a dent
  engine::InputInjector::tapKey(engine::KeyCode::R);
  eng.step();
  EXPECT_EQ(mesh->vertices(), shared->vertices());
  auto fresh = noseMesh();
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(Vector3::approximately(mesh->normals()[i], fresh->normals()[i]));
}

TEST_F(CarDamageTest, EmptyListDentsActiveMeshesOnly) {
  engine::MeshFilter* spare = part("Spare");
  spare->gameObject().setActive(false);
  damage->MeshList = {};
  eng.step();
  EXPECT_EQ(damage->meshfilters.size(), 1u);
  EXPECT_FLOAT_EQ(damage->sqrDemRange, 0.25f);

  engine::MeshFilter* chosen = part("Chosen");
  auto* listed = GameObject::create("Listed")->addComponent<game::CarDamage>();
  listed->MeshList = {chosen};
  eng.step();
  ASSERT_EQ(listed->meshfilters.size(), 1u);
  EXPECT_EQ(listed->meshfilters[0].get(), chosen);
  EXPECT_EQ(listed->originalMeshData[0].permaVerts, shared->vertices());
}

}  // namespace
