/*
 * Runs one sequence that swaps four pictures by index, beeps with each, and then updates the cars
 * found in the scene. timeScale has to be set before StartCounter, because the waits between
 * pictures are multiples of it. The object switches itself off only as the last step, once the
 * work on the cars is done.
 */
#include "game/racing/race/Start_Counter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/vehicle/EasyCarAudio.h"

namespace game {

void Start_Counter::StartCounter() { startSequence(countDown()); }

// One pass shows the picture at step and hides the other three; -1 matches no index and so hides
// all four.
void Start_Counter::show(int step) {
  const engine::Ref<engine::GameObject>* counters[] = {&counter_0, &counter_1, &counter_2, &counter_3};
  for (int i = 0; i < 4; ++i)
    if (engine::GameObject* g = counters[i]->get()) g->setActive(i == step);
}

void Start_Counter::beep() {
  if (counterAudio) counterAudio->play();
}

engine::Sequence Start_Counter::countDown() {
  counterAudio = getComponent<engine::AudioSource>();
  // A silent countdown still ends the start properly.
  if (!counterAudio)
    engine::log::error("The countdown has no audio source on its object; it counts without beeps.", this);
  for (int step = 0; step < 3; ++step) {
    show(step);
    beep();
    // If the game runs at scale 1.5, a wait of 1.5 game seconds lasts one real second.
    co_await engine::WaitForSeconds{timeScale};
  }
  show(3);
  if (counterAudio) counterAudio->setPitch(1.23f);
  beep();
  co_await engine::WaitForSeconds{timeScale * 1.5f};

  show(-1);
  const auto* race = engine::findObjectOfType<Tervane::Race_Manager>();
  const bool markers = race && race->showLocalPosition;
  for (Car_Position* car : engine::findObjectsOfType<Car_Position>()) car->displayPosition = markers;
  const auto* firstAudio = engine::findObjectOfType<Tervane::EasyCarAudio>();
  // The first car sound found sets this delay for every car; with none, the sequence goes straight
  // on.
  co_await engine::WaitForSeconds{firstAudio ? firstAudio->startSkidDuration : 0.0f};

  for (Tervane::EasyCarAudio* audio : engine::findObjectsOfType<Tervane::EasyCarAudio>()) audio->raceIsStarted = true;
  gameObject().setActive(false);
}

}  // namespace game
