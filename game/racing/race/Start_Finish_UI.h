#pragma once
// The results panel. At the player's finish it lists the racers (finishers
// first, then the others in live order) with their times and the medal
// pictures of the first three rows, shows the player's place and verdict,
// keeps the best award of the track, unlocks the next track after a win,
// pays the place's coins into the wallet and scrolls the list to the
// player's row. Every label, image and picture is optional.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
class Texture2D;
}  // namespace engine

namespace game {

class Start_Finish_UI : public engine::Component {
 public:
  static constexpr int TrackCount = 9;  // tracks 0..8
  static constexpr int FirstPlaceReward = 150;
  static constexpr int SecondPlaceReward = 100;
  static constexpr int ThirdPlaceReward = 75;
  static constexpr int ParticipationReward = 50;

  engine::Ref<engine::GameObject> finishRaceMenu;  // shown at the finish
  engine::Ref<engine::GameObject> raceUI;          // hidden at the finish
  engine::Ref<engine::GameObject> startButton;     // hidden at the finish
  engine::Ref<engine::Text> CoinTextTotalScores;
  engine::Ref<engine::Text> positionVal;
  engine::Ref<engine::Text> positionDescription;
  // Award icons for first, second, third and any other place.
  engine::Ref<engine::GameObject> goldIcon, bronzeIcon, silverIcon, noAward;
  // Medal pictures of result rows 1, 2 and 3.
  std::shared_ptr<engine::Texture2D> goldmedal, silvermedal, bronzemedal;
  // The player's row picture after a win, and otherwise.
  std::shared_ptr<engine::Texture2D> firstPlaceSprite, otherPlaceSprite;
  // Per result row; row r belongs to the racer at r of the ordered results.
  std::vector<engine::Ref<engine::Image>> playerRanks;
  std::vector<engine::Ref<engine::Text>> positions;  // each with a child "reward image"
  std::vector<engine::Ref<engine::Text>> driversName;
  std::vector<engine::Ref<engine::Text>> timers;
  engine::Ref<engine::ScrollRect> resultsScrollRect;  // found near the rows when unset
  int playerResultPosition = -1;                      // the player's row, -1 before the finish
  std::string emptyRaceTime = "00 : 00 : 00";
  std::vector<engine::Ref<engine::Text>> playerNameTMPTexts;

  // Every set time label shows emptyRaceTime.
  void ResetRaceTimers();
  // Row r: the finish time of the racer in slot orderedSlots[r], else emptyRaceTime.
  void UpdateRaceTimers(const std::vector<int>& orderedSlots, const std::map<int, float>& racerFinishTimes);
  // Row r: name r, or empty past the end.
  void UpdateResultDrivers(const std::vector<std::string>& orderedRacerNames);
  // The medal pictures of rows 0..2; rows from 3 show none.
  void UpdatePositionRewards();
  void RefreshCoinText();
  // A blank name reads the saved one, then "Player".
  void Update_PlayerName(const std::string& playerName);
  // The player's place (0 first): verdict, best award, unlock, icon and coins.
  void Update_Award(int position, int level_ID);

  void onEnable() override;

 private:
  static int GetRaceReward(int position);
  void QueuePlayerFocus(int position);
  engine::Sequence focusPlayer(int position);
  engine::ScrollRect* findScrollRect() const;

  engine::SequenceHandle focusPlayerRoutine;
};

}  // namespace game
