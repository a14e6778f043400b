// Cost of a drawn frame: gathering a scene of many meshes (silent backend),
// and the Showcase scene drawn by software GL in SDL's offscreen driver.

#include <benchmark/benchmark.h>

#include <string>

#include "content/showcase/Showcase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

// The engine and its headless renderer are made once, outside the timed loop, so only eng.step()
// is measured. The argument is the number of boxes.
void BM_GatherFrame(benchmark::State& state) {
  log::setConsoleLevel(LogLevel::Error);
  QualitySettings::setQualityLevel(3, true);
  Engine eng;
  RenderOptions o;
  o.headless = true;
  RenderModule* render = installRender(eng, o);
  GameObject::create("Camera")->addComponent<Camera>();
  auto* sun = GameObject::create("Sun")->addComponent<Light>();
  sun->type = LightType::Directional;
  sun->shadows = LightShadows::Hard;
  auto mesh = Primitives::box({1, 1, 1});
  auto mat = Material::create("Paint");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* g = GameObject::create("Box");
    // Boxes stand in rows of twenty, x from -10 to 9, each further row one unit deeper from z = 5.
    // Box 45 lands at x = -5, z = 7.
    g->transform().setPosition({static_cast<float>(i % 20 - 10), 0, static_cast<float>(5 + i / 20)});
    // Every box shares one mesh and one material, so a larger argument adds renderers but no
    // assets.
    g->addComponent<MeshFilter>()->setSharedMesh(mesh);
    g->addComponent<MeshRenderer>()->setSharedMaterial(mat);
  }
  for (auto _ : state) eng.step();
  // Taken from the last frame stepped, not averaged over the run.
  state.counters["drawCalls"] = render->lastFrame().drawCalls;
}
BENCHMARK(BM_GatherFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ShowcaseSoftwareGl(benchmark::State& state) {
  log::setConsoleLevel(LogLevel::Error);
  QualitySettings::setQualityLevel(static_cast<int>(state.range(0)), true);
  Engine eng;
  RenderOptions o;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  o.screenshotPath = "/dev/null";
  // 1 << 30 is about 1.07 billion frames; even at 1,000 frames a second that takes over twelve
  // days.
  o.screenshotFrame = 1 << 30;  // GL on, never written
  std::string error;
  // Without offscreen GL the benchmark is reported as skipped with the reason, and it returns
  // before entering the timed loop.
  if (!installRender(eng, o, &error)) {
    state.SkipWithError(("no offscreen GL: " + error).c_str());
    return;
  }
  eng.scenes().registerScene(content::kShowcaseSceneName, content::buildShowcase);
  eng.scenes().loadScene(content::kShowcaseSceneName);
  // Thirty untimed frames keep the one-off work of the first frames out of the measurement.
  eng.runFrames(30);
  for (auto _ : state) eng.step();
}
// Quality levels 1 (no shadows, no multisampling) and 3 (the default).
BENCHMARK(BM_ShowcaseSoftwareGl)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
