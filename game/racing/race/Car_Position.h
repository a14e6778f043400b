#pragma once
// One car's race progress: its racer slot and name, lap, last and next
// checkpoint and lap gate, and its rank markers. From its start it posts its
// progress score to the race manager every updateInterval seconds for as
// long as the car lives, finished or not.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tervane {
class Race_Manager;
}

namespace game {

class Car_Position : public engine::Component {
 public:
  int RacerID = 0;          // racer slot, 0 the player; set at spawn
  std::string RacerName;    // for display; the player's comes from the saved name
  int currentPosition = 0;  // 0-based rank; kept for the player's car only
  int currentLap = 0;
  int currentCheckpoint = 0;         // last crossed
  float nextCheckpointDistance = 0;  // m
  bool canPassLap = true;            // the next crossing of checkpoint 0 counts a lap
  std::string totalPoints;           // the last score posted
  engine::Ref<engine::GameObject> nextCheckpoint;
  engine::Ref<Tervane::Race_Manager> race_Manager;
  bool displayPosition = false;
  // Markers above the car, one per rank (0 = first).
  std::vector<engine::Ref<engine::GameObject>> localPositions;
  float updateInterval = 0.1f;  // s

  // Shows the marker of this 0-based rank when displayPosition is on and
  // hides the others.
  void Update_Position(int position);
  // Opens the lap gate 20 s (game time) from now.
  void CanPass_Lap();

  void start() override;

 private:
  engine::Sequence postScores();
  void openLapGate();
  bool loggedCheckpoint_ = false;
};

}  // namespace game
