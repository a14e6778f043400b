#pragma once
// The car's sound and effects companion. What is here is what the car
// component already uses: the engine and grass-skid sources, the engine
// volume and pitch ceiling, the camera shake it reaches through, and the
// flame and gear-shift calls of the gearbox. The sounds themselves come with
// the car audio work.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/vehicle/Shake_Utility.h"

namespace Tervane {

class EasyCarAudio : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> engineSource;     // looped engine sound
  engine::Ref<engine::AudioSource> grassSkidSource;  // looped off-road skid
  float engineVolume = 1.0f;
  float PitchMax = 1.2f;  // engine pitch at full revs, and its ceiling
  engine::Ref<game::Shake_Utility> shakeUtility;
  // Asks the grid backfires to end at their next check.
  bool stopRandom = false;

  // Exhaust flame on a down-shift.
  void Play_Flame_Sound() {}
  // Gear-shift sound of the player's car.
  void Play_ChangeGear_Sound() {}
  // Grid backfires while the engine sits on the limiter.
  void Play_RandomFlame_Sound() {}
};

}  // namespace Tervane
