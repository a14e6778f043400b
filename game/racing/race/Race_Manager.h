#pragma once
// The one race of a track scene. When the scene starts it reads the saved
// race choices, creates the player's car and the opponents at the grid's
// spawn points, gives each car its racer slot and name, holds the player's
// car on the grid, registers the cars on the minimap and begins the start.
// While the race runs it writes the player's place and lap every frame,
// ranks the racers by the scores their cars post and records the finishes.
//
// A racer is its slot: slot 0 is the player, 1.. the opponents; the slot is
// the car's RacerID and its index in positions and carPositions. Ranking and
// finish records go by slot; names are only shown, and may repeat.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "game/common/PrefKeys.h"
#include "game/settings/Load_Settings.h"

namespace engine {
class Text;
}

namespace game {
class Car_Position;
class Start_Finish_UI;
}  // namespace game

namespace Tervane {

class Race_Manager : public engine::Component, public game::LocalPositionSwitch {
 public:
  static constexpr std::string_view LapCountKey = game::PrefKeys::kRaceLapCount;
  static constexpr std::string_view OpponentCountKey = game::PrefKeys::kRaceOpponentCount;
  static constexpr int MinLapCount = 2;
  static constexpr int MaxLapCount = 8;
  static constexpr int MinOpponentCount = 3;
  static constexpr int MaxOpponentCount = 10;
  static constexpr std::string_view CarIDKey = game::PrefKeys::kCarID;
  static constexpr int FirstPlayableCarID = 1;  // car 0 is never raced
  static constexpr std::string_view PlayerNameKey = game::PrefKeys::kPlayerName;

  // One per racer slot, shared by positions and sortedPositions.
  struct Racer_Position {
    int ID = 0;          // racer slot
    std::string Name;    // shown only
    float Position = 0;  // latest progress score
  };

  int levelID = 0;  // this track's index in the level list
  std::string trackName = "Level 1";
  bool startCutscene = false;  // true: the intro hands over; false: start at once
  bool showLocalPosition = false;
  float timeScale = 1;
  int counterNumbers = 3;
  int totalLaps = 3;
  int opponentCount = 3;
  engine::Ref<engine::GameObject> startUI;
  engine::Ref<engine::GameObject> raceUI;
  engine::Ref<engine::GameObject> raceFinishUI;
  engine::Ref<engine::GameObject> mobileControls;
  engine::Ref<engine::Text> playerInfo;  // place
  engine::Ref<engine::Text> lapInfo;
  engine::Ref<engine::Text> timeInfo;  // the player's race time
  std::vector<std::shared_ptr<Racer_Position>> positions;        // slot order
  std::vector<std::shared_ptr<Racer_Position>> sortedPositions;  // leader first
  std::map<int, float> racerFinishTimes;                         // s, by slot
  std::vector<int> racerFinishOrder;                             // slots, first finisher first
  engine::Ref<game::Start_Finish_UI> finishUI;
  bool raceResultsVisible = false;
  std::vector<std::string> racerNames;  // by slot
  // The player's cars by car number (as the garage lists them); opponent
  // templates, used in turn. Null entries are unset.
  std::vector<std::shared_ptr<engine::Prefab>> playerPrefabs;
  std::vector<std::shared_ptr<engine::Prefab>> racerPrefabs;
  std::vector<std::shared_ptr<engine::Prefab>> totalRacerPrefabs;  // by slot
  // The grid by slot; entries may be empty.
  std::vector<engine::Ref<engine::GameObject>> spawnPositions;
  std::vector<engine::Ref<game::Car_Position>> carPositions;  // by slot
  engine::Ref<game::Car_Position> playerPosition;
  bool setupMiniMapRacers = true;
  engine::Color playerMiniMapIconColor{0, 1, 1, 1};
  engine::Color racerMiniMapIconColor{1, 0, 0, 1};
  float miniMapIconSize = 10;
  float miniMapOffScreenIconSize = 8;
  bool dontGetKey = false;  // the start has begun through StartRace_Button
  std::string playerName = "Player";

  // The intro's hand-over.
  void Show_StartUI();
  // Begins the start once.
  void StartRace_Button();
  // Begins the start without the once-only guard.
  void StartRace();
  // Stores the score of this slot and ranks every racer again.
  void Update_Position(int racerID, const std::string& totalPoints);
  // A car has crossed the line past its last lap; repeats are ignored.
  void RecordRacerFinish(game::Car_Position* carPosition);
  // The race ends for the player: the results, the award and the coins.
  void Finish_Race();
  // Writes the ordered names and the times into the results panel.
  void RefreshRaceResults();
  // Finishers in finish order, then the others in live rank order.
  std::vector<std::string> GetOrderedResultNames() const;
  std::vector<int> GetOrderedResultSlots() const;
  // The live ranking's names into the results' name labels, and the coins.
  void Update_Positions_Display();

  // From the scene settings loader.
  void setShowLocalPosition(bool show) override { showLocalPosition = show; }

  void start() override;
  void update() override;

 private:
  void ApplySelectedRaceSettings();
  int GetAvailableOpponentCount() const;
  std::shared_ptr<engine::Prefab> GetSelectedPlayerPrefab(int selectedCarID) const;
  int GetFirstAvailablePlayerPrefabID() const;
  std::shared_ptr<engine::Prefab> GetRacerPrefab(int opponentIndex) const;
  engine::Vector3 GetSpawnPosition(int racerIndex) const;
  engine::Quaternion GetSpawnRotation(int racerIndex) const;
  engine::GameObject* GetFallbackSpawn() const;
  static std::string GetSavedPlayerName(const std::string& fallbackName);
  void spawnRacer(int slot, const engine::Prefab* prefab);
  engine::Sequence SetupMiniMapRacers();
  void ConfigureMiniMapEntity(game::Car_Position& carPosition, bool isPlayer);
  engine::Sequence startSteps();
  void updateHudTexts();
  std::string nameOfSlot(int slot) const;
  game::Start_Finish_UI* startPanelResults() const;

  bool loggedRacerID_ = false;
  bool loggedScore_ = false;
  bool awardApplied_ = false;
};

}  // namespace Tervane
