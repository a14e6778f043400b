// Cost of a race frame as the scene grows: ten cars at full throttle on a
// long flat straight, with the race's HUD, minimap and chase camera, beside
// 0, 1,000 or 5,000 static props (each a mesh and a box collider, as scenery
// is placed), drawn one by one or merged by static batching. Per frame: CPU time by part of the loop (logic, physics,
// gathering what is drawn, handing it to the backend), draw calls, and heap
// allocations, counted by the replaced operator new below.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "content/race/RaceScene.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderModule.h"
#include "engine/render/StaticBatching.h"
#include "engine/ui/UiModule.h"
#include "game/racing/vehicle/EasyCarController.h"

// Every allocation of the process goes through here; only those made while
// counting are counted. GCC takes the free() in the replaced deletes for a
// mismatch with the operator new it sees inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// raceFrames raises this only around eng.step(). It is global to the process, so allocations by
// other threads during the step are counted too, which is why the flag and the totals are atomic.
std::atomic<bool> gCounting{false};
// Relaxed order is enough: the two totals are independent sums, and no other data is published
// through them.
std::atomic<long long> gAllocations{0}, gBytes{0};

// Shared by all the replaced forms of operator new. It returns null on failure and leaves the
// reaction to its caller: the throwing forms raise bad_alloc, the nothrow forms pass the null on.
// Bytes are counted as requested, before the adjustments below. It must not itself use operator
// new, which would recurse.
void* allocate(std::size_t n, std::size_t align = 0) {
  if (gCounting.load(std::memory_order_relaxed)) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(static_cast<long long>(n), std::memory_order_relaxed);
  }
  // malloc(0) may return null, which the throwing forms would take for exhausted memory.
  if (n == 0) n = 1;
  // aligned_alloc is given a size rounded up to a multiple of the alignment: 100 bytes at
  // alignment 64 become 163 / 64 * 64 = 128. Smaller alignments are already met by malloc.
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                              : std::malloc(n);
  return p;
}
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = allocate(n, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  if (void* p = allocate(n, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
// Memory from malloc and from aligned_alloc is released by the same free, so every form of delete
// can ignore its size and alignment arguments. Changing the allocator above means changing all of
// these with it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kCars = 10;
constexpr float kHalfLength = 2000.0f;  // m of straight either side of the middle
constexpr float kGridZ = -1900.0f;

// The scene builder receives only a Scene, so raceFrames hands it the benchmark's arguments
// through these two globals. They must be set before the scene is loaded.
int gProps = 0;
bool gBatched = false;

// Places count props under one root, which lets batching take them all in a single call. With none
// asked for, not even the root is made.
void buildProps(int count) {
  if (count <= 0) return;
  GameObject* root = GameObject::create("Props");
  const std::shared_ptr<engine::Mesh> meshes[] = {engine::Primitives::box({1.5f, 1.5f, 1.5f}),
                                                  engine::Primitives::cylinder(0.4f, 3.0f, 12),
                                                  engine::Primitives::box({0.6f, 4.0f, 0.6f})};
  std::shared_ptr<engine::Material> materials[3];
  const engine::Color colours[] = {{0.55f, 0.45f, 0.3f, 1}, {0.3f, 0.5f, 0.25f, 1}, {0.6f, 0.6f, 0.62f, 1}};
  for (int m = 0; m < 3; ++m) {
    materials[m] = engine::Material::create("Prop " + std::to_string(m));
    materials[m]->setColor(colours[m]);
  }
  // Rows beside the road, both sides, spread over the whole straight.
  const int perRow = (count + 9) / 10;
  // Ten consecutive props fill one slice of the road: five rows on each side. With 1,000 props
  // there are 100 slices 40 m apart; prop 27 has side 1, row 3 and slice 2, so x = 14 + 15 = 29
  // and z = -2000 + 4000 * 2.5 / 100 = -1900.
  for (int i = 0; i < count; ++i) {
    const int side = i % 2 ? 1 : -1, row = (i / 2) % 5, along = i / 10;
    const float x = static_cast<float>(side) * (14.0f + 5.0f * static_cast<float>(row));
    const float z = -kHalfLength + (2.0f * kHalfLength) * (static_cast<float>(along) + 0.5f) / static_cast<float>(perRow);
    GameObject* g = GameObject::create("Prop");
    g->transform().setParent(&root->transform(), false);
    g->transform().setPosition({x, 0.75f, z});
    // Steps of 37 degrees share no factor with 360, so the headings repeat only after 360 props.
    g->transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    const int kind = i % 3;
    g->addComponent<engine::MeshFilter>()->setSharedMesh(meshes[kind]);
    // The mesh changes with each prop and the material with every third, so nine props in a row
    // cover all nine pairs of mesh and material.
    g->addComponent<engine::MeshRenderer>()->setSharedMaterial(materials[(i / 3) % 3]);
    g->addComponent<engine::BoxCollider>()->setSize({1.2f, 1.5f, 1.2f});
  }
  // Combining comes last, when every prop has its mesh, material and final place.
  if (gBatched) engine::StaticBatching::combine(*root);
}

// A straight of flat ground, the grid at one end, checkpoints along it.
void buildStraight(engine::Scene&) {
  GameObject* sun = GameObject::create("Sun");
  sun->transform().setEulerAngles({50, 30, 0});
  auto* light = sun->addComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->shadows = engine::LightShadows::Soft;

  GameObject* ground = GameObject::create("Ground");
  ground->setTag("Ground");
  auto* box = ground->addComponent<engine::BoxCollider>();
  // The box is 1 m thick and centred half a metre down, which puts its top at y = 0, the height
  // the props and spawn points are measured from.
  box->setCenter({0, -0.5f, 0});
  // 4,200 m long, so the ground runs on for 100 m past each end of the straight.
  box->setSize({600, 1, 2 * kHalfLength + 200});
  ground->addComponent<engine::MeshFilter>()->setSharedMesh(
      engine::Primitives::plane(600, 2 * kHalfLength + 200, 40));
  auto grass = engine::Material::create("Grass");
  grass->setColor({0.3f, 0.55f, 0.25f, 1});
  ground->addComponent<engine::MeshRenderer>()->setSharedMaterial(grass);

  GameObject* checkpoints = GameObject::create("Checkpoints");
  for (int i = 0; i < 4; ++i) {
    GameObject* c = GameObject::create("Checkpoint " + std::to_string(i));
    c->transform().setParent(&checkpoints->transform(), false);
    // The four gates stand at z = -1840, -940, -40 and 860, the first 60 m ahead of the front row.
    c->transform().setPosition({0, 1, kGridZ + 60.0f + 900.0f * static_cast<float>(i)});
    // The layer keeps the gates out of ray casts that honour it, and as triggers they let the cars
    // drive through.
    c->setLayer(engine::kIgnoreRaycastLayer);
    auto* trigger = c->addComponent<engine::BoxCollider>();
    trigger->setSize({40, 6, 2});
    trigger->setIsTrigger(true);
  }
  GameObject* grid = GameObject::create("Spawn Points");
  for (int i = 0; i < kCars; ++i) {
    GameObject* s = GameObject::create("Spawn " + std::to_string(i));
    s->transform().setParent(&grid->transform(), false);
    // Two columns 6 m apart and five rows 8 m apart, running back from kGridZ. Car 9 stands at x =
    // 3, z = -1900 - 32 = -1932, still on the ground slab.
    s->transform().setPosition({i % 2 ? 3.0f : -3.0f, 0.05f, kGridZ - 8.0f * static_cast<float>(i / 2)});
  }
  content::RaceTrack track;
  track.name = "Bench Straight";
  track.checkpoints = checkpoints;
  track.spawnPoints = grid;
  track.outline = {{-30, -kHalfLength}, {30, -kHalfLength}, {30, kHalfLength}, {-30, kHalfLength}};
  content::addRace(track);
  buildProps(gProps);
}

// Totals over the measured frames; raceFrames divides them by the frame count at the end.
struct Sums {
  double logic = 0, physics = 0, gather = 0, submit = 0, draws = 0;
};

// Reads the times of the step just finished, so it must be called once after each eng.step(). The
// UI's build time is moved from the hand-over to the gathering without changing their total: with
// gather 100, submit 50, overlay 30 and UI build 10, it adds 110 and 70.
void add(Sums& s, const engine::Engine& eng, const engine::RenderModule& render, const engine::UiModule& ui) {
  const engine::FrameTimes& t = eng.lastFrameTimes();
  const engine::FrameStats& f = render.lastFrame();
  const double uiBuild = ui.lastFrame().buildUs;
  s.logic += t.starts + t.fixedUpdate + t.update + t.lateUpdate;
  s.physics += t.fixedModules;
  s.gather += f.gatherUs + uiBuild;
  s.submit += f.submitUs + f.overlayUs - uiBuild;
  s.draws += f.drawCalls;
}

// Runs the whole measurement for both benchmarks below: set-up, eight seconds of warm-up, then the
// timed frames. The gl flag only adds a picture size and a screenshot path, so the scene and the
// driving are the same with and without GL.
void raceFrames(benchmark::State& state, bool gl) {
  engine::log::setConsoleLevel(engine::LogLevel::Error);
  engine::QualitySettings::setQualityLevel(3, true);
  gProps = static_cast<int>(state.range(0));
  gBatched = state.range(1) != 0;
  engine::EngineSettings settings;
  engine::Engine eng(settings);
  engine::SavedPrefs::openInMemory();
  // Nine opponents and the player make kCars, one for each spawn point.
  engine::SavedPrefs::setInt("RaceOpponentCount", kCars - 1);
  engine::Device::mutableFacts().hasKeyboard = true;
  engine::Device::mutableFacts().hasTouchScreen = false;
  engine::RenderOptions o;
  o.headless = true;
  if (gl) {
    // Small, so the software rasteriser's pixels do not hide the rest.
    o.width = 320;
    o.height = 180;
    o.screenshotPath = "/dev/null";
    o.screenshotFrame = 1 << 30;  // GL on, never written
  }
  std::string error;
  engine::RenderModule* render = engine::installRender(eng, o, &error);
  if (!render) {
    state.SkipWithError(("no offscreen GL: " + error).c_str());
    return;
  }
  engine::installAudio(eng, true);
  engine::UiModule* ui = engine::installUi(eng);
  eng.scenes().registerScene("Bench Straight", buildStraight);
  eng.scenes().loadScene("Bench Straight");
  eng.step();

  std::vector<Tervane::EasyCarController*> cars;
  auto drive = [&] {
    // Looks the cars up afresh on each call, as the list is not filled until the warm-up is over.
    // The player's car is left out because the injected axis drives it.
    for (auto* c : engine::findObjectsOfType<Tervane::EasyCarController>())
      if (!c->isPlayer) c->throttleInput = 1;
  };
  engine::InputInjector::setAxis("Vertical", 1);
  // The countdown, then up to speed.
  for (int i = 0; i < 60 * 8; ++i) {
    // 480 steps, eight simulated seconds at 60 frames a second. The throttle is written again
    // before each step, so a controller that resets its input still gets full throttle.
    drive();
    eng.step();
  }
  for (auto* c : engine::findObjectsOfType<Tervane::EasyCarController>()) cars.push_back(c);
  std::vector<Vector3> starts;
  // These are the places reached at the end of the warm-up, not the spawn points, and the cars
  // return to them later.
  for (auto* c : cars) starts.push_back(c->transform().position());

  Sums sums;
  long long frames = 0;
  // Clears the totals so that only the timed frames count.
  gAllocations = 0;
  gBytes = 0;
  for (auto _ : state) {
    // Back near the grid before the straight runs out.
    if (++frames % 1500 == 0) {
      // Every 1,500 frames, 25 s at 60 a second, the cars go back. The moves are left out of the
      // time; the step that follows is measured as usual.
      state.PauseTiming();
      for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i]->rigid->setPosition(starts[i]);
        // Without this the cars would arrive with their old speed and run further down the
        // straight each time.
        cars[i]->rigid->setVelocity({});
      }
      state.ResumeTiming();
    }
    for (auto* c : cars)
      if (!c->isPlayer) c->throttleInput = 1;
    // The flag encloses the step alone, so the bookkeeping in add and the benchmark library's own
    // allocations stay out of the counts.
    gCounting = true;
    eng.step();
    gCounting = false;
    add(sums, eng, *render, *ui);
  }
  // At least 1, so the averages below never divide by zero.
  const double n = static_cast<double>(std::max<long long>(frames, 1));
  state.counters["logic_us"] = sums.logic / n;
  state.counters["physics_us"] = sums.physics / n;
  state.counters["gather_us"] = sums.gather / n;
  state.counters["submit_us"] = sums.submit / n;
  state.counters["draw_calls"] = sums.draws / n;
  state.counters["allocs"] = static_cast<double>(gAllocations.load()) / n;
  state.counters["alloc_bytes"] = static_cast<double>(gBytes.load()) / n;
  double speed = 0;
  // Speeds at the moment the loop ends, not an average over time. A value near zero shows that the
  // cars were not driving, unless they have just been sent back.
  for (auto* c : cars) speed += c->rigid->velocity().magnitude();
  state.counters["cars"] = static_cast<double>(cars.size());
  state.counters["mean_speed_mps"] = cars.empty() ? 0.0 : speed / static_cast<double>(cars.size());
}

void BM_RaceFrame(benchmark::State& state) { raceFrames(state, false); }
// Arguments: props, then 1 when they are merged by static batching.
BENCHMARK(BM_RaceFrame)
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Unit(benchmark::kMicrosecond);

// The same through OpenGL (software, SDL's offscreen driver) at 320 x 180.
void BM_RaceFrameGl(benchmark::State& state) { raceFrames(state, true); }
// Software GL frames are slow, so the minimum time is set to two seconds to gather more of them
// for each average.
BENCHMARK(BM_RaceFrameGl)
    ->Args({0, 0})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
