#pragma once
// Writes the race into the run report under "race" once the race has
// spawned its field, and keeps it current: whenever the report is filled
// and as the race's scene unloads. Per racer slot: the name, the car,
// whether it is the player, the place (the finish order, then the live
// order of those still racing), the laps done, the finish time, the lap
// times, the respawns and the longest time it stood stuck (slower than
// Car_AI::kReverseSpeed), both between its start and its finish; for the
// race, the gap between the first and the last finish time. With
// endRunWhenDone (the headless autopilot), the run ends once every racer
// has finished.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace content {

class RaceReport : public engine::Component {
 public:
  bool endRunWhenDone = false;

  void start() override;
  void update() override;

 private:
  struct Racer {
    int lap = 0;
    float lapStart = 0;  // race-clock time of the last lap crossing
    std::vector<float> lapTimes;
    float stuckSince = -1;  // race-clock time it slowed down; -1 moving
    float longestStuck = 0;
    int respawns = 0;
  };
  void write(nlohmann::json& report) const;

  std::vector<Racer> racers_;
};

}  // namespace content
