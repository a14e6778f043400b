#pragma once
// Test clips made by code.

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

// 420 Hz fits 7 whole periods into a 1/60 s frame, so every frame's mix has
// the same RMS.
inline engine::AudioClipPtr tone(double seconds, int channels = 1, int frequency = 44100,
                                 float amplitude = 0.5f) {
  const int frames = static_cast<int>(std::lround(seconds * frequency));
  std::vector<float> s;
  s.reserve(static_cast<std::size_t>(frames * channels));
  for (int i = 0; i < frames; ++i) {
    const float v = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 420.0 * i / frequency));
    for (int c = 0; c < channels; ++c) s.push_back(v);
  }
  return engine::AudioClip::fromSamples("tone", std::move(s), channels, frequency);
}

}  // namespace audiotest
