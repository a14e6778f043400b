/*
 * Drives the quality bootstrap from creation through its later tier changes. While being added, it
 * settles on a tier from a simulated value, the command line, the saved DQ3_Tier or the device's
 * facts, and applies the matching profile to the global quality settings. From then on a watchdog
 * measures the frame rate in windows of about a second and moves the tier by one step when slow or
 * fast windows follow one another for long enough. The tests therefore prepare the device,
 * arguments and saved tier first, add the bootstrap next, and then step the engine with chosen
 * frame lengths.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/QualitySettings.h"
#include "game/settings/DeviceQuality3Bootstrap.h"

using Drelmark::BuiltInQuality3Profile;
using Drelmark::DeviceQuality3Bootstrap;
using Drelmark::DeviceQuality3Config;
using Drelmark::ThreeTier;
using Drelmark::TierOverride;
namespace QS = engine::QualitySettings;

namespace {

// Frame lengths that add up to exactly one second, so every watchdog window
// ends on a whole second of real time.
constexpr float kSlowDt = 1.0f / 32.0f;   // 32 fps
constexpr float kFastDt = 1.0f / 128.0f;  // 128 fps

BuiltInQuality3Profile profile(const char* id, int qualityIndex, int shadowDistance) {
  BuiltInQuality3Profile p;
  p.id = id;
  p.qualityIndex = qualityIndex;
  p.shadowDistance = shadowDistance;
  return p;
}

// The three profiles differ in quality index (0, 2, 4) and shadow distance, so the engine's
// quality level alone tells which one was applied.
std::shared_ptr<DeviceQuality3Config> threeProfiles() {
  auto c = std::make_shared<DeviceQuality3Config>();
  c->low = profile("Low", 0, 20);
  c->mid = profile("Mid", 2, 40);
  c->high = profile("High", 4, 80);
  return c;
}

// Overwrites the facts that detection reads. It has to run before addBootstrap, because the tier
// is chosen while the component is being added.
void poseDevice(int memMB, int cores, int vramMB, std::string gpu) {
  auto& f = engine::Device::mutableFacts();
  f.systemMemoryMB = memMB;
  f.processorCount = cores;
  f.graphicsMemoryMB = vramMB;
  f.graphicsDeviceName = std::move(gpu);
}

// Fixture with an engine and a strong posed device. Unless a test changes the facts, detection
// gives High.
class Tiers : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::setCommandLineArgs({"racer"});
    // Level 1 belongs to none of the three profiles, so a later 0, 2 or 4 shows that a profile was
    // applied.
    QS::setQualityLevel(1);
    poseDevice(8000, 8, 4096, "Desktop GPU");
  }

  // The tier is chosen and applied before this returns, so tests may read Current() and the
  // quality settings without a step. A null config is allowed and switches the component off.
  DeviceQuality3Bootstrap* addBootstrap(std::shared_ptr<const DeviceQuality3Config> cfg) {
    return engine::GameObject::create("DeviceTier")
        ->addComponent<DeviceQuality3Bootstrap>(std::move(cfg));
  }
  // Whole one-second windows of equal frames.
  void runWindows(int windows, float dt) {
    // The added half makes the cast round to the nearest whole number instead of cutting off: a dt
    // of 1/32 gives 32.5 and so 32 frames per window.
    const int frames = windows * static_cast<int>(1.0f / dt + 0.5f);
    for (int i = 0; i < frames; ++i) eng.step(dt);
  }
  // One window of exactly one second holding this many frames (2..64).
  void runWindowOf(int frames) {
    // All frames but the last take 1/64 s and the last fills up the second. For 54 frames that is
    // 53/64 + 11/64 = 1, which the watchdog reads as exactly 54 fps.
    for (int i = 0; i < frames - 1; ++i) eng.step(1.0f / 64.0f);
    eng.step(static_cast<float>(65 - frames) / 64.0f);
  }

  engine::Engine eng;
};

struct DetectCase {
  int memMB;
  int cores;
  int vramMB;
  const char* gpu;
  ThreeTier expected;
};

TEST_F(Tiers, DetectsTheTierFromTheDeviceAndSavesIt) {
  // Some rows sit on either side of a limit: at 5600 MB, 5 cores give Mid and 6 give High, and 512
  // MB of video memory gives Mid where 700 gives High. The name counts as well: with 8000 MB and 8
  // cores the Adreno row is still Mid, despite its capitals and the space inside the number.
  const DetectCase cases[] = {
      {3000, 8, 4096, "Desktop GPU", ThreeTier::Low},
      {6000, 8, 4096, "Desktop GPU", ThreeTier::High},
      {6000, 8, 4096, "Mali-G52 MC2", ThreeTier::Mid},
      {6000, 4, 4096, "ARM Mali-T830", ThreeTier::Low},
      {3500, 8, 4096, "", ThreeTier::Mid},
      {5600, 8, 4096, "", ThreeTier::High},
      {5600, 5, 4096, "", ThreeTier::Mid},
      {5600, 6, 512, "", ThreeTier::Mid},
      {5600, 6, 0, "", ThreeTier::High},  // no video memory figure: not weak
      {5600, 6, 700, "", ThreeTier::High},
      {8000, 8, 4096, "qualcomm ADRENO 6 10", ThreeTier::Mid},
      {1000, 2, 256, "Mali-T720", ThreeTier::Low},
  };
  for (const DetectCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.memMB) + " MB, " + std::to_string(c.cores) + " cores, " +
                 std::to_string(c.vramMB) + " MB, \"" + c.gpu + "\"");
    // A saved tier would be used instead of detection, so the one stored by the case before has to
    // go.
    engine::SavedPrefs::deleteAll();
    poseDevice(c.memMB, c.cores, c.vramMB, c.gpu);
    auto* b = addBootstrap(threeProfiles());
    EXPECT_EQ(DeviceQuality3Bootstrap::Current(), c.expected);
    // The fallback -9 is no tier's number, so a key that was never written fails the comparison.
    EXPECT_EQ(engine::SavedPrefs::getInt("DQ3_Tier", -9), static_cast<int>(c.expected));
    engine::destroy(&b->gameObject());
    // Lets the destroyed bootstrap go before the next case adds its own.
    eng.step();
  }
}

TEST_F(Tiers, VideoMemoryTestCanBeSwitchedOff) {
  auto c = threeProfiles();
  c->checkGpuMem = false;
  // Six cores and 512 MB of video memory give Mid in the table above, so High with only 256 MB
  // shows that the figure was not looked at.
  poseDevice(6000, 8, 256, "");
  addBootstrap(c);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::High);
}

TEST_F(Tiers, AppliesTheProfileAndFramePacingAtCreation) {
  auto c = threeProfiles();
  // The values from here on are mostly out of range and must be brought to the nearest limit: 24
  // fps becomes 30, anti-aliasing 9 becomes 4, texture limit 5 becomes 2, 7 cascades become 4,
  // shadow distance 400 becomes 150 and -2 pixel lights become 0.
  c->targetFPS = 24;
  c->high->antiAliasing = 9;
  c->high->masterTextureLimit = 5;
  c->high->shadowCascades = 7;
  c->high->shadowDistance = 400;
  c->high->pixelLightCount = -2;
  c->high->streamingMipmaps = false;
  c->high->streamingMipBudgetMB = 128.0f;
  c->high->skinWeights = engine::SkinWeights::FourBones;
  c->high->enablePostFX = false;
  auto* fx = engine::GameObject::create("PostFx");
  // The null entry must be skipped while the real root is still switched off.
  c->high->postFxRoots = {fx, nullptr};
  addBootstrap(c);

  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::High);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(QS::vSyncCount(), 0);
  EXPECT_EQ(QS::getQualityLevel(), 4);
  EXPECT_EQ(QS::antiAliasing(), 4);
  EXPECT_EQ(QS::masterTextureLimit(), 2);
  EXPECT_EQ(QS::shadowCascades(), 4);
  EXPECT_FLOAT_EQ(QS::shadowDistance(), 150.0f);
  EXPECT_EQ(QS::pixelLightCount(), 0);
  EXPECT_FALSE(QS::streamingMipmapsActive());
  EXPECT_FLOAT_EQ(QS::streamingMipmapsMemoryBudget(), 128.0f);
  EXPECT_EQ(QS::skinWeights(), engine::SkinWeights::FourBones);
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(Tiers, UndefinedQualityIndexLeavesTheLevelAndAppliesTheRest) {
  auto c = std::make_shared<DeviceQuality3Config>();
  c->mid = profile("Mid", 7, 60);  // the only profile: every tier falls back to it
  QS::setQualityLevel(3);
  // 1000 MB detects as Low, which has no profile here. Current() still reports Low although the
  // settings come from the mid profile, so the tier and the profile in use can differ.
  poseDevice(1000, 8, 4096, "");
  addBootstrap(c);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Low);
  EXPECT_EQ(QS::getQualityLevel(), 3);
  EXPECT_FLOAT_EQ(QS::shadowDistance(), 60.0f);
}

struct ArgCase {
  std::vector<std::string> args;
  ThreeTier expected;
};

// Neither the name nor the value depends on case, and medium means mid. An unknown value such as
// ultra is passed over and the search goes on to -dq3=low, but auto ends it and leaves the choice
// to detection, so the low after it has no effect. Without the leading dash the argument does not
// match.
TEST_F(Tiers, CommandLineForcesTheTierAndSavesIt) {
  // The posed device detects as High.
  const ArgCase cases[] = {
      {{"racer", "-DQ3=HiGh"}, ThreeTier::High},
      {{"racer", "-dq3=medium"}, ThreeTier::Mid},
      {{"racer", "-dq3=mid"}, ThreeTier::Mid},
      {{"racer", "--other", "-dq3=ultra", "-dq3=low"}, ThreeTier::Low},
      {{"racer", "-dq3=auto", "-dq3=low"}, ThreeTier::High},
      {{"racer", "dq3=low"}, ThreeTier::High},
  };
  for (const ArgCase& c : cases) {
    SCOPED_TRACE(c.args.back());
    engine::SavedPrefs::deleteAll();
    engine::Application::setCommandLineArgs(c.args);
    auto* b = addBootstrap(threeProfiles());
    EXPECT_EQ(DeviceQuality3Bootstrap::Current(), c.expected);
    EXPECT_EQ(engine::SavedPrefs::getInt("DQ3_Tier", -9), static_cast<int>(c.expected));
    engine::destroy(&b->gameObject());
    eng.step();
  }
}

TEST_F(Tiers, CommandLineIgnoredWhenNotAllowed) {
  auto c = threeProfiles();
  c->allowCommandLineOverride = false;
  engine::Application::setCommandLineArgs({"racer", "-dq3=low"});
  addBootstrap(c);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::High);
}

TEST_F(Tiers, SavedTierSkipsDetection) {
  // The posed device would detect as High, so Low can come only from the saved number.
  engine::SavedPrefs::setInt("DQ3_Tier", 0);
  addBootstrap(threeProfiles());
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Low);
  EXPECT_EQ(QS::getQualityLevel(), 0);
}

TEST_F(Tiers, DamagedSavedTierSelectsTheMidProfile) {
  // 7 is no tier. The settings must still come from a usable profile, the middle one at quality
  // level 2.
  engine::SavedPrefs::setInt("DQ3_Tier", 7);
  addBootstrap(threeProfiles());
  EXPECT_EQ(QS::getQualityLevel(), 2);
}

TEST_F(Tiers, SimulationOnlyInsideTheEditorByDefault) {
  ASSERT_FALSE(engine::Application::isEditor());
  auto c = threeProfiles();
  c->simulateTier = TierOverride::Low;
  addBootstrap(c);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::High);  // detected
  // The first 19 windows fall in the cooldown and the next three are slow, so the shift from High
  // to Mid comes at 22 s.
  runWindows(22, kSlowDt);  // and the watchdog may shift it
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Mid);
}

TEST_F(Tiers, SimulationEverywhereIsNeverShifted) {
  auto c = threeProfiles();
  c->simulateTier = TierOverride::Mid;
  c->editorOnlySimulation = false;
  addBootstrap(c);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Mid);
  // Longer than the 22 s that bring a detected tier down, so staying at Mid shows that a simulated
  // tier is held fixed.
  runWindows(30, kSlowDt);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Mid);
}

TEST_F(Tiers, SustainedSlowFramesStepDownAfterTheCooldown) {
  engine::SavedPrefs::setInt("DQ3_Tier", 1);
  std::vector<float> shifts;
  // Registered before the bootstrap exists, so the apply at creation is recorded as the first
  // entry and the first real shift is shifts[1].
  DeviceQuality3Bootstrap::OnTierChanged().push_back(
      [&](ThreeTier) { shifts.push_back(engine::Time::realtimeSinceStartup()); });
  auto* b = addBootstrap(threeProfiles());
  ASSERT_EQ(shifts.size(), 1u);  // the apply at creation

  // Windows ending before 20 s of real time are discarded.
  runWindows(19, kSlowDt);
  EXPECT_FLOAT_EQ(b->belowTimer, 0.0f);
  // The windows ending at 20 s and 21 s are the first to count, and each slow one adds its second
  // to belowTimer. The third, ending at 22 s, triggers the step down.
  runWindows(2, kSlowDt);
  EXPECT_FLOAT_EQ(b->belowTimer, 2.0f);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Mid);
  runWindows(1, kSlowDt);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Low);
  ASSERT_EQ(shifts.size(), 2u);
  EXPECT_FLOAT_EQ(shifts[1], 22.0f);
  EXPECT_FLOAT_EQ(b->lastChangeTime, 22.0f);
  EXPECT_FLOAT_EQ(b->belowTimer, 0.0f);
  EXPECT_EQ(QS::getQualityLevel(), 0);
  EXPECT_EQ(engine::SavedPrefs::getInt("DQ3_Tier"), 0);

  // With no tier below Low, the slow windows must not raise the event again or apply the profile a
  // second time.
  runWindows(30, kSlowDt);  // already Low: nothing more
  EXPECT_EQ(shifts.size(), 2u);
}

TEST_F(Tiers, LongSustainedFastFramesStepUp) {
  engine::SavedPrefs::setInt("DQ3_Tier", 0);
  std::vector<float> shifts;
  DeviceQuality3Bootstrap::OnTierChanged().push_back(
      [&](ThreeTier) { shifts.push_back(engine::Time::realtimeSinceStartup()); });
  addBootstrap(threeProfiles());

  // Going up takes 30 fast windows in a row against three slow ones for going down. Windows 20 to
  // 48 make 29 of them, and the one ending at 49 s is the thirtieth.
  runWindows(48, kFastDt);  // cooldown, then 29 fast windows
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Low);
  runWindows(1, kFastDt);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Mid);
  ASSERT_EQ(shifts.size(), 2u);
  EXPECT_FLOAT_EQ(shifts[1], 49.0f);

  // A new cooldown from the shift, then 30 fast windows again.
  runWindows(48, kFastDt);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Mid);
  runWindows(1, kFastDt);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::High);
  EXPECT_FLOAT_EQ(shifts.back(), 98.0f);
}

TEST_F(Tiers, WindowsAtTheLimitsAreNormalAndRestartTheCounts) {
  engine::SavedPrefs::setInt("DQ3_Tier", 1);
  auto* b = addBootstrap(threeProfiles());
  // Uses up the cooldown, so that the very next window counts.
  runWindows(19, kFastDt);

  runWindows(2, kSlowDt);
  EXPECT_FLOAT_EQ(b->belowTimer, 2.0f);
  // The limits themselves are normal: only less than 54 fps is slow and only more than 62 fps is
  // fast. One normal window sets both timers back to zero, so the run of slow or fast windows must
  // start again.
  runWindowOf(54);  // exactly 54 fps: not slow
  EXPECT_FLOAT_EQ(b->belowTimer, 0.0f);
  EXPECT_FLOAT_EQ(b->aboveTimer, 0.0f);

  runWindows(29, kFastDt);
  EXPECT_FLOAT_EQ(b->aboveTimer, 29.0f);
  runWindowOf(62);  // exactly 62 fps: not fast
  EXPECT_FLOAT_EQ(b->aboveTimer, 0.0f);
  // Another 29 fast windows are not enough, although 58 have been seen in all; the thirtieth after
  // the reset makes the shift.
  runWindows(29, kFastDt);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Mid);
  runWindows(1, kFastDt);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::High);
}

TEST_F(Tiers, WindowRunsOnUntilASecondHasPassed) {
  engine::SavedPrefs::setInt("DQ3_Tier", 1);
  auto* b = addBootstrap(threeProfiles());
  for (int i = 0; i < 49; ++i) eng.step(0.02f);  // 0.98 s
  EXPECT_EQ(b->frameCount, 49);
  // The time beyond the full second is not carried over: the accumulator goes back to 0, not to
  // 0.02.
  eng.step(0.04f);  // 1.02 s: the window closes
  EXPECT_EQ(b->frameCount, 0);
  EXPECT_FLOAT_EQ(b->timeAccum, 0.0f);
}

TEST_F(Tiers, AHitchCountsItsWholeRealTime) {
  engine::SavedPrefs::setInt("DQ3_Tier", 1);
  auto* b = addBootstrap(threeProfiles());
  // 58 fps lies between the two limits, so these windows end the cooldown without moving either
  // timer.
  for (int i = 0; i < 20; ++i) runWindowOf(58);  // past the cooldown, normal
  ASSERT_EQ(b->frameCount, 0);

  eng.step(0.5f);  // longer than the engine's frame cap
  EXPECT_FLOAT_EQ(b->timeAccum, 0.5f);
  // 0.5 s and 16/32 s add up to one second. Had the long frame been counted at a capped length,
  // the window would still be open here.
  for (int i = 0; i < 16; ++i) eng.step(kSlowDt);  // one second in all
  EXPECT_EQ(b->frameCount, 0);  // the window closed: 17 frames in 1 s
  EXPECT_FLOAT_EQ(b->belowTimer, 1.0f);
}

TEST_F(Tiers, WatchdogRunsInRealTimeWhilePaused) {
  engine::SavedPrefs::setInt("DQ3_Tier", 2);
  addBootstrap(threeProfiles());
  // Scaled time stands still from here on, so the shift at 22 s can come only from a clock that
  // ignores the time scale.
  engine::Time::setTimeScale(0.0f);
  runWindows(22, kSlowDt);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Mid);
}

// Only a damaged store holds such a tier; the watchdog's step from it stays
// within Low..High.
struct IntEndCase {
  int saved;
  float dt;
  int windows;
  ThreeTier expected;
};
// Joins the Tiers fixture with a parameter, so each saved value runs as its own test with its own
// engine.
class TierStepFromTheIntEnds : public Tiers, public ::testing::WithParamInterface<IntEndCase> {};

TEST_P(TierStepFromTheIntEnds, LandsInsideTheTiers) {
  const IntEndCase& c = GetParam();
  engine::SavedPrefs::setInt("DQ3_Tier", c.saved);
  addBootstrap(threeProfiles());
  runWindows(c.windows, c.dt);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), c.expected);
}

// The shifts are due at 49 s for fast frames and 22 s for slow ones, so each run goes one window
// further. Plain arithmetic would overflow here, INT_MAX + 1 and INT_MIN - 1 being outside int, so
// the step has to limit the value first.
INSTANTIATE_TEST_SUITE_P(Saved, TierStepFromTheIntEnds,
                         ::testing::Values(IntEndCase{INT_MAX, kFastDt, 50, ThreeTier::High},
                                           IntEndCase{INT_MIN, kSlowDt, 23, ThreeTier::Low}));

TEST_F(Tiers, MissingConfigDisablesTheComponentAndAppliesNothing) {
  // Keeps the expected error off the console; LogCapture still records it.
  engine::log::setConsoleEnabled(false);
  engine::LogCapture logs;
  // Level 3 and a vertical sync count of 1 are values that creation with these profiles would
  // replace, so finding them unchanged shows that nothing was applied.
  QS::setQualityLevel(3);
  QS::setVSyncCount(1);
  auto* b = addBootstrap(nullptr);
  engine::log::setConsoleEnabled(true);
  EXPECT_EQ(logs.count(engine::LogLevel::Error, "DeviceQuality3Bootstrap: Missing config"), 1);
  EXPECT_FALSE(b->enabled());
  EXPECT_EQ(QS::getQualityLevel(), 3);
  EXPECT_EQ(QS::vSyncCount(), 1);
  EXPECT_FALSE(engine::SavedPrefs::hasKey("DQ3_Tier"));
  runWindows(30, kSlowDt);  // no watchdog
  EXPECT_EQ(QS::getQualityLevel(), 3);
}

TEST_F(Tiers, ForceTierGoesThroughTheSceneBootstrap) {
  engine::log::setConsoleEnabled(false);
  engine::LogCapture logs;
  // With no bootstrap in the scene there is no config to apply, so the call ends in a warning.
  DeviceQuality3Bootstrap::ForceTier(ThreeTier::Low);
  EXPECT_EQ(logs.count(engine::LogLevel::Warning, "[DQ3] No bootstrap found."), 1);
  engine::log::setConsoleEnabled(true);

  addBootstrap(threeProfiles());
  // The bootstrap just added has detected High, so this call has to change the tier and apply the
  // low profile as well.
  DeviceQuality3Bootstrap::ForceTier(ThreeTier::Low);
  EXPECT_EQ(DeviceQuality3Bootstrap::Current(), ThreeTier::Low);
  EXPECT_EQ(QS::getQualityLevel(), 0);
}

// The steps are plain functions of the tier and need no engine or fixture. The ends stay where
// they are, and numbers outside the enum land on the nearest end.
TEST(TierSteps, StayWithinLowAndHigh) {
  EXPECT_EQ(DeviceQuality3Bootstrap::StepDown(ThreeTier::Low), ThreeTier::Low);
  EXPECT_EQ(DeviceQuality3Bootstrap::StepDown(ThreeTier::High), ThreeTier::Mid);
  EXPECT_EQ(DeviceQuality3Bootstrap::StepUp(ThreeTier::High), ThreeTier::High);
  EXPECT_EQ(DeviceQuality3Bootstrap::StepUp(ThreeTier::Low), ThreeTier::Mid);
  EXPECT_EQ(DeviceQuality3Bootstrap::StepUp(static_cast<ThreeTier>(INT_MAX)), ThreeTier::High);
  EXPECT_EQ(DeviceQuality3Bootstrap::StepDown(static_cast<ThreeTier>(INT_MIN)), ThreeTier::Low);
}

}  // namespace
