/*
 * Samples the racers' laps, respawns and slow spells frame by frame and turns them, with the race
 * manager's standings, into one JSON block. update() fills racers_, indexed by slot; write() only
 * reads that record and the manager, so it can run repeatedly without changing either. start()
 * writes once and then registers write() for later fills.
 */
#include "content/race/RaceReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Race_Manager.h"

namespace content {

void RaceReport::start() {
  engine::Engine* eng = engine::Engine::current();
  if (!eng || !engine::findObjectOfType<Tervane::Race_Manager>()) return;
  write(eng->report());
  eng->addReportWriter(*this, [this](nlohmann::json& report) { write(report); });
}

void RaceReport::update() {
  auto* race = engine::findObjectOfType<Tervane::Race_Manager>();
  if (!race) return;
  // Resizing keeps the records of existing slots; new slots begin with the defaults.
  racers_.resize(race->carPositions.size());
  for (std::size_t slot = 0; slot < racers_.size(); ++slot) {
    game::Car_Position* car = race->carPositions[slot].get();
    auto* ai = car ? car->getComponent<game::Car_AI>() : nullptr;
    if (!ai || !(ai->raceStarted || ai->raceFinished)) continue;
    Racer& r = racers_[slot];
    // For a finished car the clock stands at raceTime, so its last lap does not grow with the
    // frame's time.
    const float now = ai->raceFinished ? ai->raceTime : engine::Time::time() - ai->raceStartTime;
    const bool lapsDone = static_cast<int>(r.lapTimes.size()) >= race->totalLaps;
    // With 3 laps, the counter going 0, 1, 2, 3, 4 records a time at each of the last three steps;
    // after that lapsDone ignores further crossings. A jump of more than one lap restarts the lap
    // clock without recording a time.
    if (car->currentLap != r.lap && !lapsDone) {
      // The first crossing after the grid starts lap 1; later ones end a lap.
      if (r.lap > 0 && car->currentLap == r.lap + 1) r.lapTimes.push_back(now - r.lapStart);
      r.lap = car->currentLap;
      r.lapStart = now;
    }
    if (ai->raceFinished) {
      r.stuckSince = -1;
      continue;
    }
    r.respawns = ai->respawnCount;
    auto* body = car->getComponent<engine::Rigidbody>();
    const float kmh = body ? body->velocity().magnitude() * 3.6f : 0.0f;
    if (kmh > game::Car_AI::kReverseSpeed) {
      r.stuckSince = -1;
    } else {
      // Slow since 12.0 s and still slow at 15.5 s makes a spell of 3.5 s; a shorter one later
      // leaves the maximum alone.
      if (r.stuckSince < 0) r.stuckSince = now;
      r.longestStuck = std::max(r.longestStuck, now - r.stuckSince);
    }
  }

  // The empty check matters: before the field exists, 0 finishers would equal 0 cars and end the
  // run at once.
  if (endRunWhenDone && !race->carPositions.empty() && race->racerFinishTimes.size() == race->carPositions.size())
    engine::Application::quit();
}

void RaceReport::write(nlohmann::json& report) const {
  auto* race = engine::findObjectOfType<Tervane::Race_Manager>();
  if (!race) return;
  // Finishers in their order, then the rest in live order.
  std::vector<int> places = race->racerFinishOrder;
  // Finishers 2, 0 with live order 0, 2, 3, 1 give 2, 0, 3, 1, so slot 3 gets place 3.
  for (const auto& p : race->sortedPositions)
    if (p && std::find(places.begin(), places.end(), p->ID) == places.end()) places.push_back(p->ID);
  nlohmann::json racers = nlohmann::json::array();
  for (std::size_t slot = 0; slot < race->positions.size(); ++slot) {
    const game::Car_Position* car = slot < race->carPositions.size() ? race->carPositions[slot].get() : nullptr;
    const auto rank = std::find(places.begin(), places.end(), static_cast<int>(slot));
    const auto finish = race->racerFinishTimes.find(static_cast<int>(slot));
    // Supplies default values for slots update() has not recorded yet, as in the write from
    // start().
    const Racer none;
    const Racer& kept = slot < racers_.size() ? racers_[slot] : none;
    racers.push_back({{"slot", slot},
                      {"name", race->positions[slot]->Name},
                      {"car", car ? car->gameObject().name() : std::string()},
                      {"isPlayer", car && car == race->playerPosition.get()},
                      {"place", rank == places.end() ? nlohmann::json() : nlohmann::json(rank - places.begin() + 1)},
                      // The lap counter reads 1 on the first lap, past the last lap once finished.
                      {"laps", car ? std::max(car->currentLap - 1, 0) : 0},
                      {"finishTime", finish == race->racerFinishTimes.end() ? nlohmann::json() : nlohmann::json(finish->second)},
                      {"lapTimes", kept.lapTimes},
                      {"respawns", kept.respawns},
                      {"longestStuck", kept.longestStuck}});
  }
  nlohmann::json gap;
  if (!race->racerFinishTimes.empty()) {
    // Compared by time, since the entries are keyed by slot. One finisher gives a gap of 0; none
    // leaves it null.
    const auto [first, last] = std::minmax_element(race->racerFinishTimes.begin(), race->racerFinishTimes.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    gap = last->second - first->second;
  }
  report["race"] = {{"track", race->trackName},
                    {"levelID", race->levelID},
                    {"laps", race->totalLaps},
                    {"opponents", racers.empty() ? 0 : racers.size() - 1},
                    {"finishGap", gap},
                    {"finishOrder", race->racerFinishOrder},  // slots, first home first
                    {"racers", racers}};
}

}  // namespace content
