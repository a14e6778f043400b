// Cost of the frame loop: per component update and per resumed sequence.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
struct Counter : engine::Component {
  int n = 0;
  void update() override { ++n; }
};

// Waits one frame per pass and never ends, so each frame resumes every sequence exactly once.
struct Looper : engine::Component {
  int n = 0;
  engine::Sequence loop() {
    while (true) {
      co_await engine::NextFrame{};
      ++n;
    }
  }
  void start() override { startSequence(loop()); }
};

void BM_FrameWithComponents(benchmark::State& state) {
  engine::log::setConsoleLevel(engine::LogLevel::Error);
  engine::Engine eng;
  const int count = static_cast<int>(state.range(0));
  // Ten counters an object: 10,000 updates come from 1,000 objects. The argument must be a
  // multiple of ten, or the per-update figure would divide by more components than exist.
  for (int i = 0; i < count / 10; ++i) {
    engine::GameObject* g = engine::GameObject::create("g");
    for (int k = 0; k < 10; ++k) g->addComponent<Counter>();
  }
  // An untimed step, so one-off work of the first frame stays out of the measurement.
  eng.step();
  for (auto _ : state) eng.step();
  // Inverted rate: time per iteration divided by the count. A 1 ms frame with 10,000 updates gives
  // 1e-7 s, or 100 ns each.
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSequences(benchmark::State& state) {
  engine::log::setConsoleLevel(engine::LogLevel::Error);
  engine::Engine eng;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::GameObject::create("s")->addComponent<Looper>();
  eng.step();
  for (auto _ : state) eng.step();
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
