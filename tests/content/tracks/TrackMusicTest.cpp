// Each track's music: its tempo, a seamless loop, and a level under the engine.

#include <gtest/gtest.h>

#include <cmath>

#include "content/sounds/CarSounds.h"
#include "content/sounds/TrackMusic.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackMusicStyle.h"
#include "engine/core/Log.h"
#include "tests/content/tracks/TrackTestNames.h"

namespace {

// Renders each track's music from its style and measures the samples: length, peak, the jump at
// the loop's seam, and loudness against the engine loop. `rms` gives the average level for both
// sides of that comparison and needs at least one sample, since it divides by the count. The last
// test feeds `musicStyleOf` names it doesn't know and checks the fallbacks.
double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return std::sqrt(sum / double(s.size()));
}

class TrackMusic : public ::testing::TestWithParam<int> {};

TEST_P(TrackMusic, LoopsEightBarsUnderTheEngine) {
  const content::TrackData& track = content::trackList()[static_cast<std::size_t>(GetParam())];
  const auto style = content::musicStyleOf(track.music, track.name);
  const auto clip = content::sounds::musicLoop(style, "music");
  ASSERT_NE(clip, nullptr);
  EXPECT_GE(style.bpm, 90.0f);
  EXPECT_LE(style.bpm, 130.0f);
  // A whole number of samples per beat, times four beats, times the bars. The widening comes
  // before the multiplication, so the product is formed in 64 bits.
  EXPECT_EQ(clip->frames(), static_cast<std::int64_t>(content::sounds::samplesPerBeat(style.bpm)) * 4 * content::sounds::kMusicBars);

  const auto& s = clip->floatSamples();
  double peak = 0, maxStep = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    peak = std::max(peak, double(std::fabs(s[i])));
    if (i > 0) maxStep = std::max(maxStep, double(std::fabs(s[i] - s[i - 1])));
  }
  EXPECT_LE(peak, 1.0);
  // The jump from the last sample to the first may be no larger than the largest jump inside the
  // clip, so the seam doesn't stand out as a click.
  EXPECT_LE(std::fabs(s.front() - s.back()), maxStep) << "the end runs into the start";

  // 6-10 dB under the engine at full throttle, at full and at the first-run music volume.
  const double engine = rms(content::sounds::engineLoop()->floatSamples());
  for (double volume : {1.0, 0.7}) {
    // Twice the level is about 6 dB. Volume 0.7 adds 3.1 dB to the gap, so both volumes pass only
    // if the gap at full volume is between 6.0 and 6.9 dB.
    const double under = 20 * std::log10(engine / (rms(s) * volume));
    EXPECT_GE(under, 6.0) << volume;
    EXPECT_LE(under, 10.0) << volume;
  }
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackMusic, ::testing::Range(0, 9), tracktest::nameOfTrack);

TEST(TrackMusicStyle, UnknownNamesFallBackWithAnError) {
  content::TrackMusicData music;
  music.mode = "lydian";
  music.lead = "kazoo";
  engine::LogCapture log;
  const auto style = content::musicStyleOf(music, "Test Track");
  EXPECT_EQ(style.mode, content::sounds::MusicMode::Minor);
  EXPECT_EQ(style.lead, content::sounds::MusicLead::Square);
  // One error for the mode and one for the lead, each naming the track.
  EXPECT_EQ(log.count(engine::LogLevel::Error, "Test Track"), 2);
}

}  // namespace
