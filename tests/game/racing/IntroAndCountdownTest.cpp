// The intro fly-by, the countdown and the start steps, on the simulated clock.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/race/Start_Counter.h"
#include "game/racing/race/Start_Cutscene.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/racing/vehicle/SmoothFollow2.h"

namespace {

using engine::GameObject;
using race_test::loadRace;
using race_test::Race;
using race_test::RaceSetup;
using vehicle_test::TestEngine;

// One default step of the clock. The timing checks allow 2.5 of these, about 0.042 s, on either
// side.
constexpr float kFrame = 1.0f / 60.0f;

// Made inactive so that a later activeSelf() can only mean that the code under test switched it
// on.
GameObject* picture(const char* name) {
  GameObject* g = GameObject::create(name);
  g->setActive(false);
  return g;
}

// The countdown's four pictures and a beep long enough to be seen playing.
void dressCountdown(Race& race) {
  race.counter->counter_0 = picture("3");
  race.counter->counter_1 = picture("2");
  race.counter->counter_2 = picture("1");
  race.counter->counter_3 = picture("GO");
  // 4410 samples at 22050 per second last 0.2 s, or about 12 frames. That is long enough to be
  // caught playing and short enough to stop before the next beep a second later, which lets the
  // beeps be counted one by one.
  race.counter->getComponent<engine::AudioSource>()->setClip(
      engine::AudioClip::fromSamples("Beep", std::vector<float>(4410, 0.1f), 1, 22050));
}

// A chase rig whose camera the intro switches off and back on.
engine::Camera* chaseCamera() {
  // The camera sits on a child of the object with the follow script, and the returned component is
  // the one the intro is expected to record as its mainCamera.
  GameObject* rig = GameObject::create("Camera Rig");
  rig->addComponent<game::SmoothFollow2>();
  GameObject* cam = vehicle_test::childOf(rig, "Race Camera");
  return cam->addComponent<engine::Camera>();
}

// Plain pointers into the scene, null until addIntro() has run. The cutscene does not outlive its
// hand-over, so a test that looks at it later must hold an engine::Ref instead.
struct Intro {
  game::Start_Cutscene* cutscene = nullptr;
  engine::Camera* raceCamera = nullptr;
  GameObject* banner = nullptr;
  GameObject* skip = nullptr;
  engine::Text* track = nullptr;
  engine::Text* driver = nullptr;
  std::vector<GameObject*> shots;
};

// Shots of 4, 3 and 5 s drifting forward, up and sideways.
Intro addIntro() {
  Intro in;
  in.raceCamera = chaseCamera();
  GameObject* root = GameObject::create("Intro");
  in.cutscene = root->addComponent<game::Start_Cutscene>();
  in.banner = picture("Banner");
  // Left active, unlike the banner, so a hidden button after the first frame shows that the intro
  // hid it.
  in.skip = GameObject::create("Skip");
  in.track = vehicle_test::childOf(in.banner, "Track")->addComponent<engine::Text>();
  in.driver = vehicle_test::childOf(in.banner, "Driver")->addComponent<engine::Text>();
  in.cutscene->banner = in.banner;
  in.cutscene->skipButton = in.skip;
  in.cutscene->trackName = in.track;
  in.cutscene->detailInfo = in.driver;
  const game::Move_Direction dirs[] = {game::Move_Direction::Forward, game::Move_Direction::Up,
                                       game::Move_Direction::Side};
  const float durations[] = {4, 3, 5};
  for (int i = 0; i < 3; ++i) {
    GameObject* g = GameObject::create("Shot " + std::to_string(i));
    g->addComponent<engine::Camera>();
    // The last two values are the field of view and the drift speed. The shots get 30, 40 and 50
    // degrees, which tells them apart, and with lengths of 4, 3 and 5 s they end at 4, 7 and 12 s.
    in.cutscene->cutsceneCamera.push_back({g, dirs[i], durations[i], 30.0f + 10.0f * static_cast<float>(i), 2.0f});
    in.shots.push_back(g);
  }
  return in;
}

// Samples the race after each step, records when each event is first seen, and compares those
// times with the table for its time scale. The keys of the table must match the names given to
// note(), or the lookup at the end fails.
TEST(StartSteps, FollowThePartTimesAtTimeScaleOneAndTwo) {
  // Real seconds after the start begins; at scale 2 the start's own waits
  // halve, the countdown's stay a real second apart.
  struct Case {
    float scale;
    std::map<std::string, float> times;
  } cases[] = {
      {1, {{"3", 1}, {"2", 2}, {"1", 3}, {"GO", 4}, {"release", 4}, {"hidden", 5.5f}, {"markers", 5.5f},
           {"shake over", 5.7f}, {"reverse armed", 6.7f}, {"sound racing", 7.8f}, {"countdown off", 7.8f}}},
      {2, {{"3", 0.5f}, {"2", 1.5f}, {"1", 2.5f}, {"GO", 3.5f}, {"release", 3.5f}, {"hidden", 5.0f},
           {"markers", 5.0f}, {"shake over", 4.35f}, {"reverse armed", 4.85f}, {"sound racing", 6.15f},
           {"countdown off", 6.15f}}},
  };
  // At scale 2 the release comes at 0.5 + 3 = 3.5 s. The shake then ends after 1.7 / 2 s, at 4.35,
  // while the picture still hides 1.5 real seconds after the release, at 5.0. The order of these
  // two events is therefore reversed compared with scale 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    TestEngine t;
    engine::installAudio(t.eng, true);  // voices run on the simulated clock
    engine::SavedPrefs::setInt("ShowLocalPosition", 3);
    RaceSetup setup;
    setup.settingsLoader = true;
    // Passed into loadRace() and not applied afterwards, because the start already begins in the
    // first frame, which has run by the time loadRace() returns.
    setup.extra = [&](Race& r) {
      dressCountdown(r);
      r.manager->timeScale = c.scale;
    };
    Race race = loadRace(t, setup);
    // Unscaled time is used so that the manager's time scale does not stretch the measurements and
    // both cases are compared in real seconds.
    const float begun = engine::Time::unscaledTime() - kFrame;  // the start began in the first frame
    auto* player = race.car(0)->getComponent<Tervane::EasyCarController>();
    // Switched on by hand so that there is a shake to end; if it were already off, the first
    // sample would record "shake over" at once.
    player->shaking = true;
    EXPECT_TRUE(race.input->canControl);  // controls and HUD at once

    game::Start_Counter& counter = *race.counter;
    std::map<std::string, float> seen;
    std::vector<float> beeps;
    bool wasPlaying = false;
    auto note = [&](const std::string& what, bool now) {
      // Only the first sighting is kept, so a state that stays true for many frames does not push
      // its time forward.
      if (now && !seen.count(what)) seen[what] = engine::Time::unscaledTime() - begun;
    };
    // Nine seconds leave room after the last expected event at 7.8 s.
    while (engine::Time::unscaledTime() - begun < 9.0f) {
      t.eng.step();
      note("3", counter.counter_0->activeSelf());
      note("2", counter.counter_1->activeSelf());
      note("1", counter.counter_2->activeSelf());
      note("GO", counter.counter_3->activeSelf());
      note("release", !player->Clutch);
      // The GO picture is also inactive before it is ever shown, so being hidden counts only after
      // GO has been seen.
      note("hidden", seen.count("GO") && !counter.counter_3->activeSelf());
      note("markers", race.record(2)->displayPosition);
      note("shake over", !player->shaking);
      note("reverse armed", race.car(1)->getComponent<game::Car_AI>()->canReverseCheck);
      // The player's, with no launch of its own to end.
      note("sound racing", race.car(0)->getComponent<Tervane::EasyCarAudio>()->raceIsStarted);
      note("countdown off", !counter.gameObject().activeSelf());
      auto* beep = counter.getComponent<engine::AudioSource>();
      // The countdown object is switched off at the end, so its active state is asked first and an
      // inactive one counts as silent.
      const bool playing = counter.gameObject().activeSelf() && beep->isPlaying();
      // Only the change from silent to playing adds an entry; without wasPlaying each frame of a
      // beep would count as a new one.
      if (playing && !wasPlaying) beeps.push_back(engine::Time::unscaledTime() - begun);
      wasPlaying = playing;
    }
    for (const auto& [what, when] : c.times) {
      ASSERT_TRUE(seen.count(what)) << what;
      EXPECT_NEAR(seen[what], when, 2.5f * kFrame) << what;
    }
    // One beep per picture, a real second apart, the last one high.
    ASSERT_EQ(beeps.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(beeps[static_cast<std::size_t>(i)], c.times.at("3") + static_cast<float>(i), 2.5f * kFrame);
    // Read after the countdown has ended, so this is the pitch left by the last beep.
    EXPECT_FLOAT_EQ(counter.getComponent<engine::AudioSource>()->pitch(), 1.23f);
  }
}

// 0.6 itself is on the side without wheelspin, as the comparison is strict. The opponent's mass is
// checked in both rounds to show that it does not depend on the player's pedal.
TEST(StartSteps, LaunchWheelspinOnlyAboveSixtyPercentThrottle) {
  // The launch halves the car's mass while it lasts.
  for (float throttle : {1.0f, 0.6f}) {
    SCOPED_TRACE(throttle);
    TestEngine t;
    Race race = loadRace(t);
    auto* player = race.car(0)->getComponent<Tervane::EasyCarController>();
    auto* body = race.car(0)->getComponent<engine::Rigidbody>();
    auto* rivalBody = race.car(1)->getComponent<engine::Rigidbody>();
    const float mass = body->mass(), rivalMass = rivalBody->mass();
    // Left enabled, the controls would hand the car their own throttle and overwrite the value set
    // in the loop.
    race.input->setEnabled(false);  // the test holds the pedal
    // The clutch stays in until the release, so the loop stops in the very frame where the launch
    // is decided. The throttle is set again before each step so that it holds at that moment.
    while (player->Clutch) {
      player->throttleInput = throttle;
      t.eng.step();
    }
    EXPECT_TRUE(race.car(0)->getComponent<Tervane::EasyCarAudio>()->stopRandom);
    EXPECT_FLOAT_EQ(body->mass(), throttle > 0.6f ? mass * 0.5f : mass);
    EXPECT_FLOAT_EQ(rivalBody->mass(), rivalMass * 0.5f);  // opponents always spin up
  }
}

TEST(StartSteps, ACountdownWithoutItsBeepRunsToItsEndSilently) {
  TestEngine t;
  engine::LogCapture log;
  engine::SavedPrefs::setInt("ShowLocalPosition", 3);
  RaceSetup setup;
  setup.settingsLoader = true;
  setup.extra = [](Race& r) {
    dressCountdown(r);
    // Removed at once and not at the end of the frame, so the countdown finds no source from its
    // first frame on.
    engine::destroyImmediate(r.counter->getComponent<engine::AudioSource>());
  };
  Race race = loadRace(t, setup);
  // Eight seconds go past the last event of a normal start, at 7.8 s, so the checks below see the
  // finished state.
  t.eng.runSeconds(8.0f);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "no audio source"), 1);
  // Together with the line above this means that the missing source is reported once and causes no
  // other error.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(race.record(1)->displayPosition);
  EXPECT_TRUE(race.car(2)->getComponent<Tervane::EasyCarAudio>()->raceIsStarted);
  EXPECT_FALSE(race.counter->gameObject().activeSelf());
  EXPECT_TRUE(race.car(1)->getComponent<game::Car_AI>()->raceStarted);
}

// The first frame is checked directly, then the rest of the intro is sampled step by step. The
// hand-over is recognised by dontGetKey turning true on the manager.
TEST(Intro, PlaysItsShotsThenHandsOverToTheRace) {
  TestEngine t;
  engine::LogCapture log;
  Intro in;
  RaceSetup setup;
  setup.startCutscene = true;
  // Fills the outer variable while loadRace() builds the scene, so the pointers in it must not be
  // used before that call returns.
  setup.extra = [&](Race&) { in = addIntro(); };
  Race race = loadRace(t, setup);
  const float begun = engine::Time::unscaledTime() - kFrame;
  auto since = [&] { return engine::Time::unscaledTime() - begun; };

  // The first frame: shot 0 on, the race camera off, the banner up.
  EXPECT_TRUE(in.shots[0]->activeSelf());
  EXPECT_FALSE(in.shots[1]->activeSelf());
  EXPECT_FLOAT_EQ(in.shots[0]->getComponent<engine::Camera>()->fieldOfView, 30);
  EXPECT_EQ(in.cutscene->mainCamera.get(), in.raceCamera);
  EXPECT_FALSE(in.raceCamera->enabled());
  EXPECT_TRUE(in.banner->activeSelf());
  EXPECT_FALSE(in.skip->activeSelf());
  EXPECT_EQ(in.track->text(), race.manager->trackName);
  EXPECT_EQ(in.driver->text(), "Red : Driver Name");
  EXPECT_FLOAT_EQ(race.car(0)->getComponent<Tervane::EasyCarAudio>()->engineSource->volume(), 0);
  EXPECT_FALSE(race.input->canControl);

  // Each shot drifts along its own axis at its speed.
  const engine::Vector3 from = in.shots[0]->transform().position();
  t.eng.runSeconds(1.0f);
  // Speed 2 for one second gives 2 units along z for the forward shot; the tolerance of 0.1 covers
  // about three frames of drift.
  EXPECT_NEAR((in.shots[0]->transform().position() - from).z, 2.0f, 0.1f);

  std::map<std::string, float> seen;
  auto note = [&](const std::string& what, bool now) {
    if (now && !seen.count(what)) seen[what] = since();
  };
  // The intro is removed during the loop. The reference then turns false, where a plain pointer
  // would be left dangling.
  engine::Ref<game::Start_Cutscene> intro = in.cutscene;
  while (since() < 13.0f) {
    t.eng.step();
    note("shot 1", in.shots[1]->activeSelf());
    note("shot 2", in.shots[2]->activeSelf());
    note("skip shown", in.skip->activeSelf());
    note("handed over", race.manager->dontGetKey);
    note("gone", !intro);
  }
  EXPECT_NEAR(seen["shot 1"], 4, 2.5f * kFrame);
  EXPECT_NEAR(seen["shot 2"], 7, 2.5f * kFrame);
  // The skip button appears together with the third shot, after 4 + 3 s, and not from the
  // beginning.
  EXPECT_NEAR(seen["skip shown"], 7, 2.5f * kFrame);
  EXPECT_NEAR(seen["handed over"], 12, 2.5f * kFrame);
  EXPECT_NEAR(seen["gone"], 12, 2.5f * kFrame);
  EXPECT_FLOAT_EQ(in.shots[2]->getComponent<engine::Camera>()->fieldOfView, 50);
  for (GameObject* shot : in.shots) EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(in.raceCamera->enabled());
  EXPECT_FALSE(in.banner->activeSelf());
  EXPECT_FALSE(in.skip->activeSelf());
  EXPECT_TRUE(race.input->canControl);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// The skip must do its whole hand-over inside the call, since the checks that follow it run before
// another step.
TEST(Intro, SkippingInMidShotHandsOverOnce) {
  TestEngine t;
  engine::LogCapture log;
  Intro in;
  RaceSetup setup;
  setup.startCutscene = true;
  setup.extra = [&](Race& r) {
    in = addIntro();
    dressCountdown(r);
  };
  Race race = loadRace(t, setup);
  // Five seconds lie inside shot 1, which runs from 4 to 7 s, so the skip interrupts a shot that
  // is neither the first nor the last.
  t.eng.runSeconds(5.0f);  // in shot 1
  ASSERT_TRUE(in.shots[1]->activeSelf());
  engine::Ref<game::Start_Cutscene> intro = in.cutscene;
  intro->Skip_Cutscene();
  for (GameObject* shot : in.shots) EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(in.raceCamera->enabled());
  EXPECT_FALSE(in.banner->activeSelf());
  EXPECT_FALSE(in.skip->activeSelf());
  EXPECT_TRUE(race.manager->dontGetKey);
  EXPECT_TRUE(race.input->canControl);
  // The component still exists until the next step, so a second press can reach it and must not
  // begin another start.
  intro->Skip_Cutscene();  // pressed again in the same frame
  t.eng.step();
  EXPECT_FALSE(intro);
  // One start only: the first picture a second after the skip, not twice.
  t.eng.runSeconds(1.0f);
  EXPECT_TRUE(race.counter->counter_0->activeSelf());
  // This brings the time since the skip to just over 4.2 s, past the release at 4 s, so the clutch
  // must be out.
  t.eng.runSeconds(3.2f);
  EXPECT_FALSE(race.car(0)->getComponent<Tervane::EasyCarController>()->Clutch);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// startCutscene is left at its default here, so the race does not wait for the intro, which is cut
// off before it has recorded the camera it should switch back on.
TEST(Intro, AHandOverBeforeTheCameraWasRecordedLogsOnceAndTheRaceRuns) {
  // The race starts in its set-up while the scene holds an intro.
  TestEngine t;
  engine::LogCapture log;
  Intro in;
  RaceSetup setup;
  setup.extra = [&](Race&) { in = addIntro(); };
  Race race = loadRace(t, setup);
  // The release comes 4 s after the start, so 4.2 s is enough to show that the race went on
  // despite the error.
  t.eng.runSeconds(4.2f);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "before it recorded the race camera"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
  for (GameObject* shot : in.shots) EXPECT_FALSE(shot->activeSelf());
  // The camera must be on even though the intro never recorded it; otherwise the race would run
  // without its view.
  EXPECT_TRUE(in.raceCamera->enabled());
  EXPECT_EQ(engine::findObjectOfType<game::Start_Cutscene>(), nullptr);
  EXPECT_FALSE(race.car(0)->getComponent<Tervane::EasyCarController>()->Clutch);
  EXPECT_TRUE(race.car(1)->getComponent<game::Car_AI>()->raceStarted);
}

}  // namespace
