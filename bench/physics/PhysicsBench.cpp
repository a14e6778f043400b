// One physics step of ten cars circling on a 50,000-triangle track: first
// with our wheel colliders, then the same cars as Bullet's own raycast
// vehicle, so the two costs can be read side by side.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/physics_lab/PhysicsLab.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using engine::Vector3;

constexpr int kCars = 10;
constexpr int kCellsX = 125, kCellsZ = 200;  // 2 triangles a cell: 50,000
constexpr float kCell = 4.0f;                // m
constexpr float kStep = 0.02f;               // s
constexpr float kSteerDeg = 10.0f;
constexpr float kMotor = 300.0f;             // N·m on each rear wheel

// Three consecutive entries in triangles index the vertices of one triangle.
struct Track {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
};

// Built once, on the first call, and then shared, so both benchmarks drive on identical ground.
// Each calls it during set-up, outside the timed loop.
const Track& track() {
  static Track t = [] {
    Track r;
    for (int z = 0; z <= kCellsZ; ++z)
      for (int x = 0; x <= kCellsX; ++x) {
        // The halves are integer divisions, so 125 cells give an offset of 62: x runs from -248 to
        // 252 m and z from -400 to 400 m. The waves are at most 0.3 m high.
        const float px = (x - kCellsX / 2) * kCell, pz = (z - kCellsZ / 2) * kCell;
        r.vertices.push_back({px, 0.3f * std::sin(px / 20) * std::cos(pz / 25), pz});
      }
    for (int z = 0; z < kCellsZ; ++z)
      for (int x = 0; x < kCellsX; ++x) {
        // A row has one more vertex than cells, 126 here. Cell (0, 0) has corners 0, 1, 126 and
        // 127 and gives the triangles 0, 126, 1 and 1, 126, 127; in this order the cross product
        // of their edges points up.
        const int a = z * (kCellsX + 1) + x, b = a + 1, c = a + kCellsX + 1, d = c + 1;
        r.triangles.insert(r.triangles.end(), {a, c, b, b, c, d});
      }
    return r;
  }();
  return t;
}

// Two rows of five, 40 m apart across and 60 m along: car 0 starts at x = -80, z = -30 and car 7
// at x = 0, z = 30.
Vector3 start(int i) { return {(i % 5 - 2) * 40.0f, 1.0f, (i / 5 - 0.5f) * 60.0f}; }

// The mean speed shows whether the cars of both benchmarks really drive, and alike; a step time
// alone would not tell a standing car from a moving one.
void reportSpeed(benchmark::State& state, double sum) {
  state.counters["cars"] = kCars;
  state.counters["triangles"] = static_cast<double>(track().triangles.size() / 3);
  state.counters["mean_speed_mps"] = sum / kCars;
}

// Our wheels: the engine's physics world with the lab's car.
void BM_OurWheelColliders(benchmark::State& state) {
  engine::log::setConsoleLevel(engine::LogLevel::Warning);
  engine::Engine eng;
  auto* module = eng.addModule(std::make_unique<engine::PhysicsModule>());
  engine::GameObject* ground = engine::GameObject::create("Track");
  ground->addComponent<engine::MeshCollider>()->setMesh(track().vertices, track().triangles);
  std::vector<content::LabCar> cars;
  for (int i = 0; i < kCars; ++i) {
    cars.push_back(content::buildLabCar(start(i), engine::Quaternion::identity(),
                                        "Car " + std::to_string(i)));
    // Wheels 0 and 1 steer, 2 and 3 drive, as in the reference below. Set once, before the
    // warm-up, so the timed loop holds nothing but physics steps.
    cars.back().wheels[0]->setSteerAngle(kSteerDeg);
    cars.back().wheels[1]->setSteerAngle(kSteerDeg);
    cars.back().wheels[2]->setMotorTorque(kMotor);
    cars.back().wheels[3]->setMotorTorque(kMotor);
  }
  // 150 steps of 0.02 s are 3 simulated seconds, left untimed.
  for (int i = 0; i < 150; ++i) module->fixedStep(kStep);  // up to speed
  for (auto _ : state) module->fixedStep(kStep);
  double sum = 0;
  for (auto& c : cars) sum += c.body->velocity().magnitude();
  reportSpeed(state, sum);
}
BENCHMARK(BM_OurWheelColliders)->Unit(benchmark::kMicrosecond);

// Bullet's stock vehicle ray, except that it passes the car's own shell, which
// holds the suspension tops as ours does.
struct OwnRaycaster : btVehicleRaycaster {
  // Keeps the nearest hit but skips one object, and leaves the usual collision filter in charge of
  // the rest.
  struct NotSelf : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    NotSelf(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestRayResultCallback(a, b), self(s) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
      return p->m_clientObject != self && ClosestRayResultCallback::needsCollision(p);
    }
  };
  btDynamicsWorld* world;
  const btCollisionObject* self;
  OwnRaycaster(btDynamicsWorld* w, const btCollisionObject* s) : world(w), self(s) {}
  // Returns the body that was hit, or null when the wheel has no ground under it. The fraction
  // runs from 0 at the start of the ray to 1 at its end, and the vehicle works out the suspension
  // length from it.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& out) override {
    NotSelf ray(from, to, self);
    world->rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
    if (!body || !body->hasContactResponse()) return nullptr;
    out.m_hitPointInWorld = ray.m_hitPointWorld;
    out.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    out.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }
};

// The reference: the same world, shapes and cars with btRaycastVehicle.
void BM_BulletRaycastVehicle(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));

  const Track& t = track();
  std::vector<btScalar> verts;
  for (const Vector3& v : t.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  std::vector<int> idx = t.triangles;
  // The array only points into idx and verts and copies neither, so both must stay alive and
  // unresized as long as the track shape is used.
  btTriangleIndexVertexArray array(static_cast<int>(idx.size() / 3), idx.data(), 3 * sizeof(int),
                                   static_cast<int>(t.vertices.size()), verts.data(),
                                   3 * sizeof(btScalar));
  btBvhTriangleMeshShape trackShape(&array, true);
  // Zero mass makes the body static.
  btRigidBody trackBody(0, nullptr, &trackShape);
  world.addRigidBody(&trackBody);

  // The lab car: a 1.8 x 0.6 x 4.2 m shell 0.6 m up, centre of mass 0.45 m up.
  btBoxShape shell(btVector3(0.9f, 0.3f, 2.1f));
  // Bullet takes a body's origin as its centre of mass. The compound lifts the shell 0.15 m above
  // that origin, which puts it at 0.45 + 0.15 = 0.6 m while the mass stays at 0.45 m.
  btCompoundShape chassis;
  chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.15f, 0)), &shell);
  const float mass = content::kLabCarMass;
  btVector3 inertia;
  chassis.calculateLocalInertia(mass, inertia);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = 35000.0f / (mass / 4);
  tuning.m_suspensionDamping = 4500.0f / (mass / 4);
  tuning.m_suspensionCompression = 4500.0f / (mass / 4);
  tuning.m_maxSuspensionTravelCm = 30;
  tuning.m_frictionSlip = 1.0f;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  std::vector<std::unique_ptr<OwnRaycaster>> raycasters;
  for (int i = 0; i < kCars; ++i) {
    const Vector3 p = start(i);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &chassis, inertia);
    // start() gives the car's base, while the body is placed by its centre of mass, hence the
    // added 0.45 m.
    info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y + 0.45f, p.z));
    auto body = std::make_unique<btRigidBody>(info);
    // A body put to sleep would drop out of the step and make the reference look cheaper than it
    // is.
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    raycasters.push_back(std::make_unique<OwnRaycaster>(&world, body.get()));
    auto car = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycasters.back().get());
    // Axis indices for right, up and forward: x, y and z.
    car->setCoordinateSystem(0, 1, 2);
    for (int w = 0; w < 4; ++w) {
      // Wheels 0 and 1 are the front pair, 2 and 3 the rear. The mounting height is taken from the
      // centre of mass: 0.566 - 0.45 = 0.116 m.
      const float x = (w % 2 == 0 ? 0.8f : -0.8f), z = (w < 2 ? 1.35f : -1.35f);
      car->addWheel(btVector3(x, 0.566f - 0.45f, z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                    0.3f, 0.5f, tuning, w < 2);
    }
    for (int w = 0; w < 2; ++w) car->setSteeringValue(kSteerDeg * SIMD_RADS_PER_DEG, w);
    // The vehicle takes a force, not a torque, so the torque is divided by the wheel radius: 300 /
    // 0.5 = 600 N on each rear wheel.
    for (int w = 2; w < 4; ++w) car->applyEngineForce(kMotor / 0.5f, w);
    world.addAction(car.get());
    bodies.push_back(std::move(body));
    vehicles.push_back(std::move(car));
  }
  // With zero as the most substeps, Bullet makes one step of exactly the time passed in, so each
  // call matches one fixedStep() of the other benchmark.
  for (int i = 0; i < 150; ++i) world.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
  double sum = 0;
  for (auto& b : bodies) sum += b->getLinearVelocity().length();
  reportSpeed(state, sum);
  // The world holds plain pointers and is destroyed after the vehicles and bodies, which were
  // declared later, so they are taken out of it first.
  for (auto& v : vehicles) world.removeAction(v.get());
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeRigidBody(&trackBody);
}
BENCHMARK(BM_BulletRaycastVehicle)->Unit(benchmark::kMicrosecond);

// Prints the two step times as a ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Notes the time by function name, without any suffix such as a repetition count, then prints as
  // usual. With repetitions the median is reported after the single runs and so replaces their
  // times.
  void ReportRuns(const std::vector<Run>& runs) override {
    // Single runs, or the medians of repetitions.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // Prints nothing unless both benchmarks ran, as when a filter leaves one out, and a zero
  // reference time is never divided by. Both register in microseconds, which the text relies on.
  // With 90 us against 60 us the ratio is 1.50, so above 1 ours is the slower.
  void printRatio() const {
    auto ours = times_.find("BM_OurWheelColliders");
    auto ref = times_.find("BM_BulletRaycastVehicle");
    if (ours == times_.end() || ref == times_.end() || ref->second <= 0) return;
    std::printf("\nOne step, %d cars: ours %.1f us, reference %.1f us, ratio %.2f\n", kCars,
                ours->second, ref->second, ours->second / ref->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

// Written out in place of the stock main, since the custom reporter has to be passed in and asked
// for its ratio after the runs.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio();
  benchmark::Shutdown();
  return 0;
}
