/*
 * Tests AudioSource and AudioListener through a whole Engine with the audio module installed. A
 * test puts sources on game objects, runs frames, then reads play state and time from the source
 * and levels and voice counts from the module. Play state changes at once, but the mix follows
 * only when a frame runs, so levels are read after a step. Expected times assume 60 frames per
 * second, as in 30 frames for 0.5 s. The distance curve is the exception: it is a static function,
 * tested without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tones.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using engine::AudioListener;
using engine::AudioSource;
using audiotest::tone;

// GoogleTest builds a new fixture for each test, so each one starts with its own engine and audio
// module.
class Sound : public ::testing::Test {
 protected:
  void SetUp() override { audio = engine::installAudio(eng, true); }

  // Outside a ConstructionScope the new source stays quiet although playOnAwake is on by default,
  // so tests call play() themselves.
  AudioSource* makeSource(engine::AudioClipPtr clip, const char* name = "Speaker") {
    auto* s = engine::GameObject::create(name)->addComponent<AudioSource>();
    s->setClip(std::move(clip));
    return s;
  }
  // Frames until the source's main clip stops playing.
  int framesUntilStopped(AudioSource& s, int limit = 1000) {
    int n = 0;
    // isPlaying is also false for a paused source, so this would return early on one. The limit
    // ends the loop for a source that never stops.
    while (s.isPlaying() && n < limit) {
      eng.step();
      ++n;
    }
    return n;
  }

  engine::Engine eng;
  // Set by installAudio in SetUp; the fixture never deletes it.
  engine::AudioModule* audio = nullptr;
};

TEST_F(Sound, HeadlessUsesTheLoopbackDevice) {
  EXPECT_EQ(audio->deviceKind(), engine::AudioDeviceKind::Loopback);
  eng.fillReport();
  EXPECT_EQ(eng.report()["audio"]["device"], "loopback");
}

TEST_F(Sound, PlayPauseUnpauseStop) {
  AudioSource* s = makeSource(tone(1.0));
  EXPECT_FALSE(s->isPlaying());
  s->play();
  EXPECT_TRUE(s->isPlaying());
  eng.runFrames(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  EXPECT_GT(audio->lastMixRms(), 0.1f);
  EXPECT_EQ(audio->playingVoices(), 1);

  s->pause();
  // A paused source reports not playing but keeps its time, whereas stop() sets the time back to
  // 0.
  EXPECT_FALSE(s->isPlaying());
  eng.runFrames(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  EXPECT_EQ(audio->lastMixPeak(), 0.0f);

  s->unPause();
  EXPECT_TRUE(s->isPlaying());
  eng.runFrames(6);
  EXPECT_NEAR(s->time(), 0.6f, 1e-4f);

  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  eng.step();
  EXPECT_EQ(audio->lastMixPeak(), 0.0f);

  s->play();  // starts over
  eng.step();
  EXPECT_NEAR(s->time(), 1.0f / 60, 1e-4f);
}

TEST_F(Sound, NonLoopingClipEndsAfterItsLengthAndLoopsKeepGoing) {
  AudioSource* once = makeSource(tone(0.5), "Once");
  AudioSource* looped = makeSource(tone(0.5), "Looped");
  looped->setLoop(true);
  once->play();
  looped->play();
  EXPECT_NEAR(framesUntilStopped(*once), 30, 1);
  // Two seconds are four more passes of the 0.5 s clip. The other source has ended by then, so the
  // level measured below comes from the loop alone.
  eng.runSeconds(2.0f);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_GT(audio->lastMixRms(), 0.1f);
}

TEST_F(Sound, PitchChangesThePlaybackRate) {
  AudioSource* s = makeSource(tone(1.0));
  s->setPitch(2.0f);
  s->play();
  // The frame count is turned into seconds, with a tolerance of one and a half frames.
  EXPECT_NEAR(framesUntilStopped(*s) / 60.0, 0.5, 1.5 / 60);
  // A pitch change while playing takes effect from then on.
  s->setPitch(1.0f);
  s->play();
  eng.runFrames(30);
  // Half of the clip is left after 30 frames, and at half speed that 0.5 s takes 1.0 s.
  s->setPitch(0.5f);
  EXPECT_NEAR(framesUntilStopped(*s) / 60.0, 1.0, 1.5 / 60);
}

TEST_F(Sound, OneShotsOverlapWithoutTouchingTheMainClip) {
  AudioSource* s = makeSource(tone(2.0));
  s->setLoop(true);
  s->play();
  eng.runFrames(6);
  auto shot = tone(0.25);
  s->playOneShot(shot);
  eng.runFrames(3);
  s->playOneShot(shot, 0.5f);
  EXPECT_EQ(s->oneShotCount(), 2);
  // The main clip and the two one-shots each take a voice of their own.
  EXPECT_EQ(audio->playingVoices(), 3);
  // Only the main clip counts here: 6 + 3 = 9 frames, or 0.15 s.
  EXPECT_NEAR(s->time(), 0.15f, 1e-4f);

  // Each one-shot lasts 15 frames. The second began at frame 9 and so ends around frame 24, well
  // before frame 29.
  eng.runFrames(20);  // both one-shots are over
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_EQ(audio->playingVoices(), 1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29.0f / 60, 1e-4f);

  // A one-shot plays even when the main clip does not, and isPlaying ignores it.
  s->stop();
  s->playOneShot(shot);
  EXPECT_FALSE(s->isPlaying());
  eng.step();
  EXPECT_GT(audio->lastMixRms(), 0.05f);

  // Beyond the per-source limit the oldest ones are cut.
  for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) s->playOneShot(shot);
  // One shot was already sounding and kMaxOneShots + 3 were added, yet the count stops at the
  // limit.
  EXPECT_EQ(s->oneShotCount(), AudioSource::kMaxOneShots);

  s->stop();  // stops the one-shots too
  EXPECT_EQ(s->oneShotCount(), 0);
  eng.step();
  EXPECT_EQ(audio->lastMixPeak(), 0.0f);
}

TEST_F(Sound, VolumeAndMuteScaleTheMix) {
  AudioSource* s = makeSource(tone(5.0));
  s->play();
  eng.runFrames(2);
  const float full = audio->lastMixRms();
  s->setVolume(0.25f);
  // Two frames, because the mixer ramps to a new gain during the first; only the second is at the
  // new level throughout.
  eng.runFrames(2);
  EXPECT_NEAR(audio->lastMixRms(), full * 0.25f, full * 0.01f);
  s->setMute(true);
  eng.runFrames(2);
  EXPECT_EQ(audio->lastMixPeak(), 0.0f);
  EXPECT_TRUE(s->isPlaying());
  s->setMute(false);
  // With mute off again, the silence checked next can come only from the zero volume.
  s->setVolume(0.0f);
  eng.runFrames(2);
  EXPECT_EQ(audio->lastMixPeak(), 0.0f);
}

TEST_F(Sound, ListenerVolumeMutesEverything) {
  AudioSource* a = makeSource(tone(5.0), "A");
  AudioSource* b = makeSource(tone(5.0), "B");
  a->play();
  b->play();
  eng.runFrames(2);
  const float full = audio->lastMixRms();
  EXPECT_GT(full, 0.1f);
  AudioListener::setVolume(0.0f);
  eng.runFrames(2);
  EXPECT_EQ(audio->lastMixPeak(), 0.0f);
  EXPECT_TRUE(a->isPlaying());
  // Two frames before muting and two after make 4 / 60 s: a muted source keeps moving through its
  // clip.
  EXPECT_NEAR(a->time(), 4.0f / 60, 1e-4f);
  AudioListener::setVolume(1.0f);
  eng.runFrames(2);
  EXPECT_NEAR(audio->lastMixRms(), full, full * 0.01f);

  // NAN becomes 0, so a bad number gives silence and never reaches the mix.
  const std::vector<std::pair<float, float>> clamped = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.3f, 0.3f}};
  for (auto [in, out] : clamped) {
    AudioListener::setVolume(in);
    EXPECT_EQ(AudioListener::volume(), out);
  }
}

TEST_F(Sound, ListenerPauseHoldsEverySoundAndGameTimeDoesNot) {
  AudioSource* s = makeSource(tone(5.0));
  s->play();
  eng.runFrames(6);
  AudioListener::setPaused(true);
  EXPECT_TRUE(AudioListener::paused());
  eng.runFrames(30);
  // The listener's pause is not the source's own: isPlaying stays true while the clock and the mix
  // stand still.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  EXPECT_EQ(audio->playingVoices(), 0);
  EXPECT_EQ(audio->lastMixPeak(), 0.0f);
  AudioListener::setPaused(false);
  eng.runFrames(6);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);

  // Sound runs on the unscaled clock: stopping game time does not stop it.
  engine::Time::setTimeScale(0.0f);
  eng.runFrames(6);
  // 6 frames before the pause, 6 after it and 6 with game time stopped make 18 frames, or 0.3 s.
  EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
  EXPECT_GT(audio->lastMixRms(), 0.1f);
  engine::Time::setTimeScale(1.0f);
}

TEST_F(Sound, LosingFocusPausesAllSound) {
  AudioSource* s = makeSource(tone(5.0));
  s->play();
  eng.runFrames(6);
  engine::Application::setFocused(false);
  eng.runFrames(30);
  // The 30 frames without focus add nothing to the 0.1 s played before.
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  EXPECT_EQ(audio->lastMixPeak(), 0.0f);
  engine::Application::setFocused(true);
  eng.runFrames(6);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
  EXPECT_GT(audio->lastMixRms(), 0.1f);
}

TEST_F(Sound, BadSettingsAreClamped) {
  AudioSource* s = makeSource(tone(0.1));
  const std::vector<std::pair<float, float>> volumes = {
      {-0.5f, 0.0f}, {1.5f, 1.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}, {0.4f, 0.4f}};
  for (auto [in, out] : volumes) {
    s->setVolume(in);
    // The getter returns the value in use, not the one passed in. NAN takes the lower bound and
    // INFINITY the upper one.
    EXPECT_EQ(s->volume(), out) << in;
  }
  const float lo = engine::AudioDevice::kMinPitch;
  const std::vector<std::pair<float, float>> pitches = {
      {0.0f, lo}, {-2.0f, lo}, {NAN, lo}, {1e9f, engine::AudioDevice::kMaxPitch}, {1.5f, 1.5f}};
  for (auto [in, out] : pitches) {
    s->setPitch(in);
    EXPECT_EQ(s->pitch(), out) << in;
  }
  s->setPitch(0.0f);
  s->play();
  eng.runFrames(60);  // 0.1 s of clip lasts 10 s at the lowest pitch
  EXPECT_TRUE(s->isPlaying());
  // 60 frames are one second, and at a pitch of 0.01 they cover only 0.01 s of the clip.
  EXPECT_NEAR(s->time(), 0.01f, 1e-4f);
  s->setSpatialBlend(3.0f);
  EXPECT_EQ(s->spatialBlend(), 1.0f);
}

TEST_F(Sound, DisablingOrDeactivatingStopsAndPlayOnAwakeRestarts) {
  AudioSource* s = makeSource(tone(1.0));
  s->setLoop(true);
  s->play();
  s->playOneShot(tone(0.5));
  eng.step();
  s->setEnabled(false);
  // Disabling ends the main clip and the one-shots at once, without waiting for a frame.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);
  eng.step();
  EXPECT_EQ(audio->lastMixPeak(), 0.0f);

  engine::LogCapture log;
  s->play();  // refused while disabled
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "disabled"), 1);

  s->setEnabled(true);  // plays on enable (playOnAwake is on by default)
  EXPECT_TRUE(s->isPlaying());
  s->gameObject().setActive(false);
  EXPECT_FALSE(s->isPlaying());
  // With playOnAwake off, activating the object again leaves the source stopped.
  s->setPlayOnAwake(false);
  s->gameObject().setActive(true);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sound, PlayOnAwakeInAConstructedScene) {
  AudioSource* s = nullptr;
  {
    // Playback on awake waits until the scope closes, after the clip and the settings are in
    // place. That is why the second source below can still turn playOnAwake off after it has its
    // clip.
    engine::ConstructionScope scope;
    s = makeSource(tone(1.0));
  }
  EXPECT_TRUE(s->isPlaying());
  AudioSource* quiet = nullptr;
  {
    engine::ConstructionScope scope;
    quiet = makeSource(tone(1.0));
    quiet->setPlayOnAwake(false);
  }
  EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(Sound, DestroyingFreesTheVoices) {
  AudioSource* s = makeSource(tone(1.0));
  s->play();
  s->playOneShot(tone(1.0));
  eng.step();
  // One voice is for the main clip and one for the one-shot; both must be given back when the
  // object goes.
  EXPECT_EQ(audio->device().voiceCount(), 2);
  engine::destroy(&s->gameObject());
  eng.step();
  EXPECT_EQ(audio->device().voiceCount(), 0);
  eng.step();
  EXPECT_EQ(audio->lastMixPeak(), 0.0f);
}

TEST_F(Sound, ChangingTheClipStopsTheMainSound) {
  AudioSource* s = makeSource(tone(1.0));
  s->play();
  s->setClip(s->clip());  // the same clip: nothing changes
  EXPECT_TRUE(s->isPlaying());
  // Equal samples but another clip object: it is the clip's identity that decides, not its
  // content.
  s->setClip(tone(1.0));
  EXPECT_FALSE(s->isPlaying());
  engine::LogCapture log;
  s->setClip(nullptr);
  s->play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "no clip"), 1);
}

TEST(AudioSourceDistance, Gain) {
  struct Case {
    float distance, minDistance, maxDistance, gain;
  };
  // The gain is minDistance divided by the distance, with the distance held between the two
  // limits. At 10 it is 1 / 10; 1000 is held at 500 and gives 1 / 500 = 0.002. A maximum below the
  // minimum gives 1, and a NAN distance counts as the maximum, here 1 / 10.
  const std::vector<Case> cases = {
      {0.0f, 1.0f, 500.0f, 1.0f},   {1.0f, 1.0f, 500.0f, 1.0f},  {10.0f, 1.0f, 500.0f, 0.1f},
      {1000.0f, 1.0f, 500.0f, 0.002f}, {4.0f, 2.0f, 100.0f, 0.5f}, {5.0f, 2.0f, 1.0f, 1.0f},
      {NAN, 1.0f, 10.0f, 0.1f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AudioSource::distanceGain(c.distance, c.minDistance, c.maxDistance), c.gain, 1e-6f)
        << c.distance;
  }
}

TEST_F(Sound, ThreeDSourcesFadeWithDistanceFromTheListener) {
  auto* ear = engine::GameObject::create("Ear")->addComponent<AudioListener>();
  AudioSource* s = makeSource(tone(5.0));
  s->transform().setPosition({0, 0, 10});
  s->play();
  eng.runFrames(2);
  const float flat = audio->lastMixRms();  // 2D ignores distance
  s->setSpatialBlend(1.0f);
  eng.runFrames(2);
  const float far = audio->lastMixRms();
  // The listener is 10 units away, so with a minimum distance of 1 the level would fall to a
  // tenth; 0.2 leaves a margin.
  EXPECT_LT(far, flat * 0.2f);
  EXPECT_GT(far, 0.0f);
  // The source is now 0.5 units away, where the distance takes nothing off the level.
  ear->transform().setPosition({0, 0, 9.5f});  // within minDistance
  eng.runFrames(2);
  EXPECT_GT(audio->lastMixRms(), far * 5.0f);
}

}  // namespace
