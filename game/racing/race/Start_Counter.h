#pragma once
// The countdown before the start: three steps and the start signal, one beep
// each, spaced by the race's time scale so they stay a real second apart.
// Afterwards it lets the rank markers show, marks every car's sound as
// racing, and switches its own object off.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Start_Counter : public engine::Component {
 public:
  // The four countdown pictures; counter_3 is the start signal.
  engine::Ref<engine::GameObject> counter_0, counter_1, counter_2, counter_3;
  // The beep: the audio source on the countdown's own object.
  engine::Ref<engine::AudioSource> counterAudio;
  // The race's time scale, set by the race at set-up.
  float timeScale = 0;

  void StartCounter();

 private:
  engine::Sequence countDown();
  void show(int step);
  void beep();
};

}  // namespace game
