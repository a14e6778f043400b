// Cost of one frame of sound on the loopback device (what every headless
// frame pays), by number of playing voices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace {

engine::AudioClipPtr loopClip() {
  std::vector<float> s(44100);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 110.0 * i / 44100.0));
  return engine::AudioClip::fromSamples("loop", std::move(s), 1, 44100);
}

void BM_LoopbackFrame(benchmark::State& state) {
  auto device = engine::AudioDevice::open(false);
  auto clip = loopClip();
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    auto v = device->createVoice();
    device->setLoop(v, true);
    device->setPitch(v, 0.5f + 0.01f * static_cast<float>(i));  // resampled, like engine sounds
    device->setDirection(v, {std::sin(static_cast<float>(i)), 0.0f, std::cos(static_cast<float>(i))});
    device->play(v, clip);
  }
  for (auto _ : state) {
    device->advance(1.0 / 60.0);
    benchmark::DoNotOptimize(device->lastMixRms());
  }
  state.counters["voices"] = device->playingVoices();
}
BENCHMARK(BM_LoopbackFrame)->Arg(0)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
