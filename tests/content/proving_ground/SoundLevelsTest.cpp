// The car's sounds as the player hears them from the chase camera, measured
// as the RMS of the rendered mix, one sound at a time: the engine at full
// throttle leads, and the nitro, the skids and a crash sit within 6 dB of
// it. Each level is recorded as a test property (dBFS), so
// --gtest_output=json lists them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Nitro_Feature.h"
#include "game/racing/vehicle/WheelSkidmarks.h"
#include "tests/support/ProvingGroundFixture.h"

namespace {

using Tervane::EasyCarAudio;
using Tervane::EasyCarController;

class SoundLevels : public testsupport::ProvingGroundFixture {
 protected:
  void SetUp() override {
    loadProvingGround(3);
    car = engine::GameObject::findWithTag("Player")->getComponent<EasyCarController>();
    sound = car->getComponent<EasyCarAudio>();
  }
  static engine::AudioDevice& audio() { return *engine::AudioDevice::current(); }
  // Only this source is heard.
  static void solo(const engine::AudioSource* keep) {
    for (engine::AudioSource* s : engine::AudioSource::enabledSources()) s->setMute(s != keep);
  }
  // Mean level of the mix over the frames that count, dBFS.
  struct Level {
    double sum = 0;
    int frames = 0;
    void add(float rms) {
      sum += double(rms) * rms;
      ++frames;
    }
    double dbfs() const { return 10.0 * std::log10(std::max(sum / std::max(frames, 1), 1e-20)); }
  };
  // A sound played from its start, for its clip's length or 2 s of a loop.
  double played(engine::AudioSource* s, const char* name) {
    solo(s);
    s->play();
    Level level;
    const double seconds = s->loop() ? 2.0 : s->clip()->length();
    for (double t = 0; t < seconds; t += engine::Time::deltaTime()) {
      eng.step();
      level.add(audio().lastMixRms());
    }
    s->stop();
    RecordProperty(name, std::to_string(level.dbfs()));
    return level.dbfs();
  }

  EasyCarController* car = nullptr;
  EasyCarAudio* sound = nullptr;
};

TEST_P(SoundLevels, TheEngineLeadsTheCarsSounds) {
  if (audio().kind() != engine::AudioDeviceKind::Loopback) GTEST_SKIP() << "no mix is rendered";

  // The engine at full throttle, in gear (an up-shift dips it on purpose).
  solo(sound->engineSource.get());
  engine::InputInjector::setAxis("Vertical", 1);
  Level engineLevel;
  float lowPitch = 10, highPitch = 0;
  for (float t = 0; t < 8; t += engine::Time::deltaTime()) {
    eng.step();
    const float pitch = sound->engineSource->pitch();
    lowPitch = std::min(lowPitch, pitch);
    highPitch = std::max(highPitch, pitch);
    if (t > 1 && !car->changingGearUP) engineLevel.add(audio().lastMixRms());
  }
  engine::InputInjector::setAxis("Vertical", 0);
  const double engineDb = engineLevel.dbfs();
  RecordProperty("engine", std::to_string(engineDb));
  EXPECT_GT(engineDb, -24.0) << "clearly heard";
  EXPECT_GT(highPitch, 1.7f * lowPitch) << "it rises with the revs";

  // The rest as their own components would start them; the car's own steps,
  // which stop the skids when the tyres grip, are held meanwhile.
  car->setEnabled(false);
  for (auto* marks : car->gameObject().getComponentsInChildren<game::WheelSkidmarks>()) marks->setEnabled(false);
  auto* nitro = car->getComponent<game::Nitro_Feature>();
  ASSERT_NE(nitro, nullptr);
  struct Steady {
    const char* name;
    engine::AudioSource* source;
  };
  for (Steady s : {Steady{"nitro", nitro->nitroSource.get()}, Steady{"asphaltSkid", sound->asphaltSkidSource.get()},
                   Steady{"grassSkid", sound->grassSkidSource.get()},
                   Steady{"launchSkid", sound->startSkidSource.get()}}) {
    SCOPED_TRACE(s.name);
    ASSERT_NE(s.source, nullptr);
    const double db = played(s.source, s.name);
    EXPECT_LE(db, engineDb) << "the engine is the loudest steady sound";
    EXPECT_GE(db, engineDb - 6.0);
  }
  const double crash = played(sound->collisionSource.get(), "collision");
  EXPECT_NEAR(crash, engineDb, 6.0);
  played(sound->flameSource.get(), "backfire");
  played(sound->gearSource.get(), "gearShift");
}

INSTANTIATE_TEST_SUITE_P(ProvingGround, SoundLevels, ::testing::Values(false));

}  // namespace
