/*
 * Drives AudioDevice by hand in steps of 1/60 s and checks voice handles, playback timing and the
 * mixed output. No test waits in real time: it sets up a voice, advances the device clock, then
 * reads the state back. The VoiceTiming tests run once for each device kind and look at the mix
 * only on the loopback device. The mix figures describe what the latest advance rendered, so a
 * change to a voice shows there only after another advance.
 */
#include <gtest/gtest.h>

#include "Tones.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioDevice;
using engine::AudioDeviceKind;
using audiotest::tone;

// Expected frame counts follow from this step: a clip of 0.25 s takes 0.25 * 60 = 15 steps.
constexpr double kFrame = 1.0 / 60.0;

// Any kind but Silent goes through open(false), which HeadlessOpensTheLoopbackDevice expects to
// give the loopback device.
std::shared_ptr<AudioDevice> openDevice(AudioDeviceKind kind) {
  return kind == AudioDeviceKind::Silent ? AudioDevice::silent() : AudioDevice::open(false);
}

// Frames until the voice is no longer active (at most limit).
int framesUntilEnd(AudioDevice& d, engine::VoiceHandle v, int limit = 1000) {
  int n = 0;
  // The limit keeps a voice that never ends from hanging the test; the caller then gets the limit
  // back and its comparison fails. A paused voice still counts as active, so it would run to the
  // limit too.
  while (d.isActive(v) && n < limit) {
    d.advance(kFrame);
    ++n;
  }
  return n;
}

TEST(AudioDevice, HeadlessOpensTheLoopbackDevice) {
  engine::LogCapture log;
  auto d = AudioDevice::open(false);
  EXPECT_EQ(d->kind(), AudioDeviceKind::Loopback);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST(AudioDevice, LoopbackRendersTheClockInWholeFrames) {
  auto d = AudioDevice::open(false);
  // 1/60 has no exact binary form, yet one second must come out as exactly kMixFrequency frames. A
  // fraction of a frame left over from one step therefore has to carry into the next.
  for (int i = 0; i < 60; ++i) d->advance(kFrame);
  EXPECT_EQ(d->framesRendered(), AudioDevice::kMixFrequency);
  // Zero and negative steps must neither render anything nor move the clock back.
  d->advance(0.0);
  d->advance(-1.0);
  EXPECT_EQ(d->framesRendered(), AudioDevice::kMixFrequency);
}

TEST(AudioDevice, MixIsHeardWhilePlayingAndSilentAfter) {
  auto d = AudioDevice::open(false);
  auto v = d->createVoice();
  d->advance(kFrame);
  EXPECT_EQ(d->lastMixRms(), 0.0f);

  d->play(v, tone(0.5));
  d->advance(kFrame);
  // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.35, so this bound leaves ample
  // room for loss in the mix.
  EXPECT_GT(d->lastMixRms(), 0.1f);
  EXPECT_GT(d->lastMixPeak(), d->lastMixRms());
  EXPECT_LE(d->lastMixPeak(), 0.5f);
  EXPECT_EQ(d->playingVoices(), 1);

  d->stop(v);
  d->advance(kFrame);
  EXPECT_EQ(d->lastMixPeak(), 0.0f);
  EXPECT_EQ(d->playingVoices(), 0);
}

TEST(AudioDevice, GainScalesTheMix) {
  auto d = AudioDevice::open(false);
  auto v = d->createVoice();
  d->play(v, tone(1.0));
  d->advance(kFrame);
  const float full = d->lastMixRms();
  d->setGain(v, 0.5f);
  d->advance(kFrame);  // the mixer ramps to a new gain within a block
  d->advance(kFrame);
  EXPECT_NEAR(d->lastMixRms(), full * 0.5f, full * 0.02f);
  // Zero master gain silences the output but must not end the voice, which the last check
  // confirms.
  d->setMasterGain(0.0f);
  d->advance(kFrame);
  d->advance(kFrame);
  EXPECT_EQ(d->lastMixPeak(), 0.0f);
  EXPECT_TRUE(d->isPlaying(v));
}

TEST(AudioDevice, StaleHandlesAreIgnored) {
  auto d = AudioDevice::silent();
  auto v = d->createVoice();
  d->destroyVoice(v);
  auto w = d->createVoice();  // reuses the slot
  // Both handles carry the same index, so the index alone cannot decide whether a handle is still
  // valid.
  EXPECT_EQ(w.index, v.index);
  EXPECT_FALSE(d->isValid(v));
  d->play(v, tone(0.1));
  EXPECT_FALSE(d->isActive(w));
  // A second destroy through the old handle must not free the slot that now belongs to w.
  d->destroyVoice(v);
  EXPECT_TRUE(d->isValid(w));
  EXPECT_EQ(d->voiceCount(), 1);
  d->play(engine::VoiceHandle{}, tone(0.1));
  EXPECT_FALSE(d->isActive(engine::VoiceHandle{}));
}

// Timing is the same with and without OpenAL.
class VoiceTiming : public ::testing::TestWithParam<AudioDeviceKind> {};

TEST_P(VoiceTiming, OneShotEndsAfterItsLength) {
  auto d = openDevice(GetParam());
  auto v = d->createVoice();
  d->play(v, tone(0.25));
  EXPECT_TRUE(d->isPlaying(v));
  EXPECT_NEAR(framesUntilEnd(*d, v), 15, 1);
  EXPECT_FALSE(d->isPlaying(v));
  // A finished voice reports 0, not the length of its clip.
  EXPECT_EQ(d->time(v), 0.0);
}

TEST_P(VoiceTiming, LoopKeepsPlayingAndWraps) {
  auto d = openDevice(GetParam());
  auto v = d->createVoice();
  d->setLoop(v, true);
  d->play(v, tone(0.25));
  for (int i = 0; i < 20; ++i) d->advance(kFrame);
  EXPECT_TRUE(d->isPlaying(v));
  // 20 steps are 0.333 s; less one full pass of 0.25 s, that leaves 0.083 s into the second pass.
  EXPECT_NEAR(d->time(v), 20 * kFrame - 0.25, 1e-6);
  if (GetParam() == AudioDeviceKind::Loopback) {
    EXPECT_GT(d->lastMixRms(), 0.1f);
  }
  d->setLoop(v, false);  // ends at the end of the current pass
  // 0.25 - 0.083 = 0.167 s of the pass remain, which is 10 steps.
  EXPECT_NEAR(framesUntilEnd(*d, v), 10, 1);
}

TEST_P(VoiceTiming, PitchChangesTheRate) {
  // The one-second clip takes 60 / pitch frames: 30 at pitch 2 and 120 at pitch 0.5.
  const std::vector<std::pair<float, int>> cases = {{2.0f, 30}, {0.5f, 120}, {1.0f, 60}};
  for (auto [pitch, frames] : cases) {
    SCOPED_TRACE(pitch);
    auto d = openDevice(GetParam());
    auto v = d->createVoice();
    d->setPitch(v, pitch);
    d->play(v, tone(1.0));
    EXPECT_NEAR(framesUntilEnd(*d, v), frames, 1);
  }
}

TEST_P(VoiceTiming, PausedVoicesHoldTheirPlace) {
  auto d = openDevice(GetParam());
  auto v = d->createVoice();
  d->play(v, tone(1.0));
  for (int i = 0; i < 6; ++i) d->advance(kFrame);
  d->setPaused(v, true);
  EXPECT_FALSE(d->isPlaying(v));
  EXPECT_TRUE(d->isActive(v));
  // 100 steps are more than the 54 the clip has left, so a voice that kept running under pause
  // would have ended here.
  for (int i = 0; i < 100; ++i) d->advance(kFrame);
  EXPECT_NEAR(d->time(v), 0.1, 1e-6);
  if (GetParam() == AudioDeviceKind::Loopback) {
    EXPECT_EQ(d->lastMixPeak(), 0.0f);
  }
  d->setPaused(v, false);
  // 6 of the 60 frames were used before the pause, so 54 remain.
  EXPECT_NEAR(framesUntilEnd(*d, v), 54, 1);
}

TEST_P(VoiceTiming, DeviceWidePauseKeepsVoicesPlaying) {
  auto d = openDevice(GetParam());
  auto a = d->createVoice();
  auto b = d->createVoice();
  d->play(a, tone(1.0));
  d->play(b, tone(1.0));
  d->setPaused(b, true);
  d->advance(kFrame);
  d->setAllPaused(true);
  for (int i = 0; i < 100; ++i) d->advance(kFrame);
  // Unlike a voice's own pause, the device-wide one leaves isPlaying true, while playingVoices
  // drops to 0.
  EXPECT_TRUE(d->isPlaying(a));
  EXPECT_EQ(d->playingVoices(), 0);
  EXPECT_NEAR(d->time(a), kFrame, 1e-6);
  if (GetParam() == AudioDeviceKind::Loopback) {
    EXPECT_EQ(d->lastMixPeak(), 0.0f);
  }
  d->setAllPaused(false);
  d->advance(kFrame);
  EXPECT_NEAR(d->time(a), 2 * kFrame, 1e-6);
  EXPECT_TRUE(d->isPaused(b));  // its own pause outlives the device-wide one
  if (GetParam() == AudioDeviceKind::Loopback) {
    EXPECT_GT(d->lastMixRms(), 0.1f);
  }
}

TEST_P(VoiceTiming, BadGainAndPitchAreClamped) {
  auto d = openDevice(GetParam());
  const std::vector<std::pair<float, int>> pitches = {
      {0.0f, 600}, {-3.0f, 600}, {NAN, 600}, {1e9f, 1}};
  for (auto [pitch, frames] : pitches) {
    SCOPED_TRACE(pitch);
    auto v = d->createVoice();
    // The gain is not read back; these calls check that bad values do not upset playback.
    d->setGain(v, NAN);
    d->setGain(v, -1.0f);
    d->setGain(v, 7.0f);
    d->setPitch(v, pitch);
    d->play(v, tone(0.1));
    // At the minimum pitch 0.1 s of clip take 10 s; at the maximum it is over in one frame.
    EXPECT_NEAR(framesUntilEnd(*d, v), frames, 1);
    d->destroyVoice(v);
  }
}

// The last argument turns the device kind into the test name suffix. GoogleTest takes only
// letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Devices, VoiceTiming,
                         ::testing::Values(AudioDeviceKind::Loopback, AudioDeviceKind::Silent),
                         [](const auto& info) { return std::string(engine::toString(info.param)); });

}  // namespace
