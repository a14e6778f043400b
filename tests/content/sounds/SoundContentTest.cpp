// The synthesised car sounds: shape, level, seamless loops, and an engine
// tone with real harmonics.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "content/sounds/CarSounds.h"

namespace {

using content::sounds::kSampleRate;

struct ClipCase {
  const char* name;
  engine::AudioClipPtr (*make)();
  double minSeconds;
  bool loops;
};

const ClipCase kClips[] = {
    {"engine_loop", content::sounds::engineLoop, 0.5, true},
    {"gear_shift", content::sounds::gearShift, 0.2, false},
    {"backfire", content::sounds::backfire, 0.3, false},
    // The launch lasts 2.3 s; its squeal must not run out before.
    {"launch_skid", content::sounds::launchSkid, 2.3, false},
    {"asphalt_skid", content::sounds::asphaltSkid, 0.5, true},
    {"grass_skid", content::sounds::grassSkid, 0.5, true},
    {"collision", content::sounds::collision, 0.5, false},
    {"flame", content::sounds::flame, 0.5, true},
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, IsAUsableClip) {
  const ClipCase& c = GetParam();
  const engine::AudioClipPtr clip = c.make();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), c.name);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), kSampleRate);
  EXPECT_GE(clip->length(), c.minSeconds);
  EXPECT_EQ(c.make(), clip) << "made once and shared";

  const auto& s = clip->floatSamples();
  double sum = 0, peak = 0, maxStep = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    ASSERT_TRUE(std::isfinite(s[i]));
    sum += double(s[i]) * s[i];
    peak = std::max(peak, double(std::fabs(s[i])));
    if (i > 0) maxStep = std::max(maxStep, double(std::fabs(s[i] - s[i - 1])));
  }
  EXPECT_LE(peak, 1.0);
  EXPECT_GE(peak, 0.5);
  EXPECT_GT(std::sqrt(sum / s.size()), 0.02) << "audible, not a click";

  if (c.loops) {
    // Wrapping from the last sample to the first is a step like any other.
    EXPECT_LE(std::fabs(s.front() - s.back()), maxStep);
  } else {
    EXPECT_NEAR(s.front(), 0.0f, 1e-3f);
    EXPECT_NEAR(s.back(), 0.0f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(CarSounds, ClipTest, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

double amplitudeAt(const std::vector<float>& s, double hz) {
  double re = 0, im = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double p = 2 * std::numbers::pi * hz * double(i) / kSampleRate;
    re += s[i] * std::cos(p);
    im += s[i] * std::sin(p);
  }
  return 2 * std::sqrt(re * re + im * im) / double(s.size());
}

TEST(EngineLoop, HasAHarmonicSeriesOnTheFiringRate) {
  const auto& s = content::sounds::engineLoop()->floatSamples();
  const double f0 = content::sounds::kEngineFiringHz;
  const double fundamental = amplitudeAt(s, f0);
  for (int k = 2; k <= 5; ++k) EXPECT_GT(amplitudeAt(s, k * f0), 0.2 * fundamental) << "harmonic " << k;
  // The uneven cylinders give a burble at a quarter of the firing rate.
  EXPECT_GT(amplitudeAt(s, f0 / 4), 0.1 * fundamental);
  // Between the harmonics there is only a little noise.
  EXPECT_LT(amplitudeAt(s, 1.37 * f0), 0.05 * fundamental);
}

}  // namespace
