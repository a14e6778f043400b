/*
 * Turns a car's lap, last checkpoint and distance to the next one into a score and hands it to the
 * race manager in a timed loop. Checkpoint_Trigger writes the lap, checkpoint and target that the
 * loop reads, while the distance is measured afresh each round.
 */
#include "game/racing/race/Car_Position.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/racing/race/ProgressScore.h"
#include "game/racing/race/Race_Manager.h"

namespace game {

void Car_Position::start() {
  race_Manager = engine::findObjectOfType<Tervane::Race_Manager>();
  Update_Position(currentPosition);
  if (!race_Manager) {
    engine::log::error("No Race_Manager in the scene; " + gameObject().name() + " posts no race progress.", this);
    return;
  }
  startSequence(postScores());
}

engine::Sequence Car_Position::postScores() {
  for (;;) {
    co_await engine::WaitForSeconds{updateInterval};
    engine::GameObject* next = nextCheckpoint.get();
    if (!next) {
      if (!loggedCheckpoint_)
        engine::log::error(
            gameObject().name() +
                " has no next checkpoint (no Checkpoint_Manager or an empty list); its progress is not posted.",
            this);
      loggedCheckpoint_ = true;
      // Only this round is skipped; posting begins as soon as a next checkpoint is set.
      continue;
    }
    nextCheckpointDistance = (transform().position() - next->transform().position()).magnitude();
    totalPoints = ProgressScore::format(currentLap, currentCheckpoint, nextCheckpointDistance);
    if (Tervane::Race_Manager* race = race_Manager.get()) race->Update_Position(RacerID, totalPoints);
  }
}

void Car_Position::Update_Position(int position) {
  if (localPositions.empty()) return;
  // All markers go off first, so a rank outside the list leaves none showing.
  for (auto& marker : localPositions)
    if (marker) marker->setActive(false);
  if (position >= 0 && position < static_cast<int>(localPositions.size()))
    if (engine::GameObject* marker = localPositions[static_cast<std::size_t>(position)].get())
      marker->setActive(displayPosition);
}

void Car_Position::CanPass_Lap() { invoke(&Car_Position::openLapGate, 20.0f); }

void Car_Position::openLapGate() { canPassLap = true; }

}  // namespace game
