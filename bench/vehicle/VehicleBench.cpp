// Cost of driving cars: one frame of N cars at full throttle on flat
// ground (frame step, gearbox, wheels and bodies), and building one car.

#include <benchmark/benchmark.h>

#include "content/cars/CarBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/SavedPrefs.h"
#include "game/racing/vehicle/EasyCarController.h"

namespace {

// The top lies at y = 0 and the slab reaches from z = -2000 to 2000, which limits how long the
// cars can drive before they are sent back.
void groundSlab() {
  engine::GameObject* ground = engine::GameObject::create("Ground");
  auto* box = ground->addComponent<engine::BoxCollider>();
  box->setCenter({0, -0.5f, 0});
  box->setSize({400, 1, 4000});
}

void BM_CarsDrivingFrame(benchmark::State& state) {
  engine::log::setConsoleLevel(engine::LogLevel::Error);
  engine::SavedPrefs::openInMemory();
  engine::Engine eng;
  groundSlab();
  std::vector<Tervane::EasyCarController*> cars;
  std::vector<engine::Vector3> starts;
  int count = static_cast<int>(state.range(0));
  int listed = static_cast<int>(content::carList().size());
  for (int i = 0; i < count; ++i) {
    content::CarBuildOptions o;
    o.role = content::CarRole::Opponent;
    // Ten cars to a row, 6 m apart and centred: x runs from -27 to 27. The first row is 100 m in
    // from the slab's end.
    o.position = {static_cast<float>(i % 10) * 6.0f - 27.0f, 0.05f, -1900.0f + static_cast<float>(i / 10) * 10.0f};
    starts.push_back(o.position);
    // Cycles through the car list but never picks entry 0, so the list needs at least two cars.
    // With ten listed, i = 9 gives 1 + 9 % 9 = 1 again.
    cars.push_back(content::buildCar(1 + i % (listed - 1), o)->getComponent<Tervane::EasyCarController>());
  }
  // Lets the cars settle from their 5 cm drop before timing starts.
  eng.runSeconds(1.0f);
  int frame = 0;
  for (auto _ : state) {
    // Back to the start line every 20 s, before the slab runs out.
    if (++frame % 1200 == 0) {
      state.PauseTiming();
      for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i]->rigid->setPosition(starts[i]);
        cars[i]->rigid->setVelocity({});
      }
      state.ResumeTiming();
    }
    for (auto* c : cars) c->throttleInput = 1;
    eng.step();
  }
  // One item is one car for one frame, so the rates for 1 and 10 cars compare directly.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CarsDrivingFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The time covers building the car, destroying it and one engine step. Destroying it in each pass
// keeps the scene from growing between iterations.
void BM_BuildCar(benchmark::State& state) {
  engine::log::setConsoleLevel(engine::LogLevel::Error);
  engine::SavedPrefs::openInMemory();
  engine::Engine eng;
  for (auto _ : state) {
    engine::GameObject* car = content::buildCar(5);
    benchmark::DoNotOptimize(car);
    engine::destroyImmediate(car);
    eng.step();
  }
}
BENCHMARK(BM_BuildCar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
