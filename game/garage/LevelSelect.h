#pragma once
// The level select of the "Garage" scene: the nine tracks with their locks,
// prices, medals and names, the purchase of a locked track with coins, the
// difficulty and the race options (laps and opponents), and the hand-over to
// the car selection. A track is its index in levelNames, which are also the
// track scenes' names. When the scene has no lap and opponent labels, the
// component builds the controls itself.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/common/PrefKeys.h"

namespace engine {
class Dropdown;
class GameObject;
class Image;
class Text;
class Texture2D;
}  // namespace engine

namespace game {

class LevelSelect : public engine::Component {
 public:
  static constexpr std::string_view LapCountKey = PrefKeys::kRaceLapCount;
  static constexpr std::string_view OpponentCountKey = PrefKeys::kRaceOpponentCount;
  static constexpr int MinLapCount = 2;
  static constexpr int MaxLapCount = 8;
  static constexpr int MinOpponentCount = 3;
  static constexpr int MaxOpponentCount = 9;
  static constexpr int NoAward = 3;

  // Scene-set fields; set them before the scene starts.
  engine::Ref<engine::GameObject> backgroundUI;
  engine::Ref<engine::GameObject> carSelectUI;
  engine::Ref<engine::GameObject> purchaseUI;           // required for buying and the ad reward
  engine::Ref<engine::GameObject> unsufficientCoinsUI;  // required
  engine::Ref<engine::GameObject> difficultySettingsUI;  // found by name when unset
  std::string currentLevelName;
  engine::Ref<engine::Text> CoinTextTotalScores;
  engine::Ref<engine::Dropdown> difficultyLevel;
  engine::Ref<engine::GameObject> backTrackDefaultBtn;  // required
  engine::Ref<engine::Image> levelDifficultyImage;      // required
  int defaultLapCount = 3;
  int defaultOpponentCount = 3;
  engine::Ref<engine::Text> lapCountTMPText;
  engine::Ref<engine::Text> lapNameTMPText;
  engine::Ref<engine::Text> opponentCountTMPText;
  bool createRaceSettingsControlsIfMissing = true;
  std::vector<int> levelPrices;
  std::vector<engine::Ref<engine::Text>> CoinTextLevelPriceText;
  std::vector<engine::Ref<engine::GameObject>> levelLocks;
  std::vector<engine::Ref<engine::Text>> levelNameTexts;  // required
  std::vector<std::shared_ptr<engine::Texture2D>> levelDifficultyIcons;  // required, one per track
  std::shared_ptr<engine::Texture2D> goldAward;
  std::shared_ptr<engine::Texture2D> bronzeAward;
  std::shared_ptr<engine::Texture2D> silverAward;
  std::shared_ptr<engine::Texture2D> noneAward;
  std::vector<engine::Ref<engine::Image>> awardIcons;
  std::vector<std::string> levelNames;  // required
  int currentSelectedLevel = 0;

  // Button operations.
  // Shows the track; an unlocked one becomes the track to race and opens the
  // difficulty panel, a locked one opens the purchase panel.
  void SelectLevel(int ID);
  // Unlocks the pressed track for its price; a shortfall opens the
  // insufficient-coins panel. An unlocked or unlisted track costs nothing
  // and changes nothing.
  void BuyLevel();
  void ConfirmDifficultySelection();
  void Set_Difficulty();
  // Sliders: NaN counts as the lowest count; other values are clamped, then
  // rounded to the nearest integer, halves to the even one.
  void Set_LapCount(float value);
  void Set_LapCount(int value);
  void Increase_LapCount();
  void Decrease_LapCount();
  void Set_OpponentCount(float value);
  void Set_OpponentCount(int value);
  void Increase_OpponentCount();
  void Decrease_OpponentCount();
  void WatchAdForCoins();

  // The price of track i; 0 outside the list, and a negative price is 0.
  int GetLevelPrice(int i) const;
  // The saved counts, clamped to their ranges.
  int GetLapCount() const;
  int GetOpponentCount() const;
  // Whether "Level" + i says unlocked.
  static bool IsUnlocked(int i);

  void start() override;

 private:
  void EnsureDifficultySettingsUI();
  void EnsureRaceSettingsDefaults();
  void EnsureRaceSettingsControls();
  void RefreshRaceSettingsUI();
  void RefreshTotalScoresText();
  void RefreshLocksAndPrices();
  void RefreshAwards();
  engine::Text* CreateSettingsText(engine::GameObject* parent, const std::string& name, float y);
  void CreateSettingsButton(engine::GameObject* parent, const std::string& name, const std::string& sign, float x,
                            float y, void (LevelSelect::*action)());
  std::string LevelName(int i) const;
  bool require(bool present, std::string_view what, std::string_view effect);

  // References already reported missing.
  std::set<std::string, std::less<>> missingLogged_;
};

// The nearest integer to a value already inside the int range, a half going
// to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfToEven(double value);

}  // namespace game
