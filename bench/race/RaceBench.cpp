// A whole race without a person: ten cars, three laps, on one of the nine
// tracks, headless and on one thread, from the scene load to the last car
// home. Gives the simulated seconds per wall second and the split of a
// frame's CPU time: logic (components and sequences), physics (the world's
// step without the wheels), the wheels (ground rays and tyre forces) and
// drawing (draw lists and their hand-over to the headless backend).

#include <benchmark/benchmark.h>

#include <chrono>

#include "content/registry/Registry.h"
#include "content/tracks/TrackData.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/racing/race/Race_Manager.h"

namespace {

constexpr float kGiveUp = 900.0f;  // simulated s: a race still running then is a failed one

void BM_WholeRace(benchmark::State& state) {
  const int track = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::log::setConsoleLevel(engine::LogLevel::Error);
    engine::Engine eng;
    engine::Application::setCommandLineArgs({"racer", "--autopilot"});
    engine::SavedPrefs::openInMemory();
    engine::SavedPrefs::setInt("RaceLapCount", 3);
    engine::SavedPrefs::setInt("RaceOpponentCount", 9);
    engine::installAudio(eng, true);
    engine::RenderOptions render;
    render.headless = true;
    engine::RenderModule* renderer = engine::installRender(eng, render, nullptr);
    engine::UiModule* ui = engine::installUi(eng);
    content::registerScenes(eng.scenes());
    if (track >= static_cast<int>(content::trackList().size()) || !renderer) {
      state.SkipWithError("no such track or no renderer");
      return;
    }
    eng.scenes().loadScene(content::trackList()[static_cast<std::size_t>(track)].name);
    eng.step();
    const engine::PhysicsModule* physics = engine::PhysicsModule::get(false);

    double logic = 0, physicsUs = 0, wheels = 0, draw = 0, frameUs = 0;
    long long frames = 0;
    const float sim0 = engine::Time::time();
    const auto wall0 = std::chrono::steady_clock::now();
    while (!engine::Application::quitRequested() && engine::Time::time() - sim0 < kGiveUp) {
      const double wheelsBefore = physics ? physics->wheelMicroseconds() : 0.0;
      eng.step();
      const engine::FrameTimes& t = eng.lastFrameTimes();
      const engine::FrameStats& f = renderer->lastFrame();
      const double frameWheels = (physics ? physics->wheelMicroseconds() : 0.0) - wheelsBefore;
      logic += t.starts + t.fixedUpdate + t.update + t.lateUpdate;
      physicsUs += t.fixedModules - frameWheels;
      wheels += frameWheels;
      draw += f.gatherUs + f.submitUs + f.overlayUs + ui->lastFrame().buildUs;
      frameUs += t.starts + t.fixedUpdate + t.fixedModules + t.input + t.update + t.lateUpdate + t.render + t.end;
      ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double simulated = engine::Time::time() - sim0;
    const auto* race = engine::findObjectOfType<Tervane::Race_Manager>();
    const double n = static_cast<double>(std::max<long long>(frames, 1));
    state.counters["simulated_s"] = simulated;
    state.counters["wall_s"] = wall;
    state.counters["times_real_time"] = wall > 0 ? simulated / wall : 0.0;
    state.counters["frame_us"] = frameUs / n;
    state.counters["logic_us"] = logic / n;
    state.counters["physics_us"] = physicsUs / n;
    state.counters["wheels_us"] = wheels / n;
    state.counters["draw_us"] = draw / n;
    state.counters["cars_home"] = race ? static_cast<double>(race->racerFinishTimes.size()) : 0.0;
  }
}
BENCHMARK(BM_WholeRace)->DenseRange(0, 8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
