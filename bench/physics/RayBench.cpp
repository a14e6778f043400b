// Cost of one scene query as the world fills up: a ground ray (the kind a
// car's sensors cast every step) and a short sphere cast, over a ground slab
// with 0, 1,000 or 5,000 static box colliders elsewhere, a fixed step after
// each batch of queries so the world is what a race sees.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kQueriesPerStep = 40;  // ten cars, four sensor rays each

engine::PhysicsModule* buildWorld(engine::Engine& eng, int colliders) {
  auto* module = eng.addModule(std::make_unique<engine::PhysicsModule>());
  GameObject* ground = GameObject::create("Ground");
  auto* slab = ground->addComponent<engine::BoxCollider>();
  slab->setCenter({0, -0.5f, 0});
  slab->setSize({600, 1, 4200});
  // Boxes in rows beside the straight, none under the rays.
  for (int i = 0; i < colliders; ++i) {
    GameObject* g = GameObject::create("Box");
    const int side = i % 2 ? 1 : -1, row = (i / 2) % 5, along = i / 10;
    g->transform().setPosition({static_cast<float>(side) * (14.0f + 5.0f * static_cast<float>(row)), 0.75f,
                                -2000.0f + 4000.0f * static_cast<float>(along) / (colliders / 10.0f + 1.0f)});
    g->addComponent<engine::BoxCollider>()->setSize({1.2f, 1.5f, 1.2f});
  }
  module->fixedStep(0.02f);
  return module;
}

void BM_GroundRay(benchmark::State& state) {
  engine::log::setConsoleLevel(engine::LogLevel::Error);
  engine::Engine eng;
  engine::PhysicsModule* module = buildWorld(eng, static_cast<int>(state.range(0)));
  engine::RaycastHit hit;
  int i = 0, hits = 0;
  for (auto _ : state) {
    const Vector3 origin{static_cast<float>(i % 7) - 3.0f, 1.0f, -1900.0f + static_cast<float>(i % 3800)};
    hits += engine::Physics::raycast(origin, Vector3::down(), hit, 2.0f) ? 1 : 0;
    if (++i % kQueriesPerStep == 0) {
      state.PauseTiming();
      module->fixedStep(0.02f);
      state.ResumeTiming();
    }
  }
  if (hits != i) state.SkipWithError("a ground ray missed");
}
BENCHMARK(BM_GroundRay)->Arg(0)->Arg(1000)->Arg(5000)->Unit(benchmark::kNanosecond);

void BM_SphereCast(benchmark::State& state) {
  engine::log::setConsoleLevel(engine::LogLevel::Error);
  engine::Engine eng;
  engine::PhysicsModule* module = buildWorld(eng, static_cast<int>(state.range(0)));
  engine::RaycastHit hit;
  int i = 0;
  for (auto _ : state) {
    const Vector3 origin{0.0f, 1.0f, -1900.0f + static_cast<float>(i % 3800)};
    benchmark::DoNotOptimize(engine::Physics::sphereCast(origin, 0.5f, Vector3::forward(), hit, 30.0f));
    if (++i % kQueriesPerStep == 0) {
      state.PauseTiming();
      module->fixedStep(0.02f);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SphereCast)->Arg(0)->Arg(1000)->Arg(5000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
