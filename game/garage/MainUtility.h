#pragma once
// The main menu of the "Garage" scene. At creation it resets what a race may
// have left (listener volume, time scale, frame rate), writes the first-run
// profile and applies the migrations, sets up the player's name and its
// screen, and shows the coin total. Buttons call its small operations; the
// Escape key toggles the exit menu. AddCoins is the wallet credit for every
// scene.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/common/PrefKeys.h"
#include "game/garage/FirstRunProfile.h"

namespace engine {
class AudioSource;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game {

class MainUtility : public engine::Component {
 public:
  static constexpr std::string_view PlayerNameKey = PrefKeys::kPlayerName;
  static constexpr std::string_view PlayerNameEnteredKey = PrefKeys::kPlayerNameEntered;
  static constexpr std::string_view DefaultPlayerName = "Player";
  // Characters of a name the name field takes and the name label shows.
  static constexpr int PlayerNameCharacterLimit = 16;
  static constexpr std::string_view LapCountKey = PrefKeys::kRaceLapCount;
  static constexpr std::string_view OpponentCountKey = PrefKeys::kRaceOpponentCount;
  static constexpr std::string_view ControlTypeKey = PrefKeys::kControlType;
  static constexpr int ArrowControls = FirstRunProfile::kArrowControls;
  static constexpr std::string_view CarIDKey = PrefKeys::kCarID;
  static constexpr int FirstPlayableCarID = FirstRunProfile::kFirstPlayableCarID;
  static constexpr std::string_view MotionBlurKey = PrefKeys::kMotionBlur;
  static constexpr std::string_view MotionBlurDefaultOffAppliedKey = PrefKeys::kMotionBlurDefaultOffApplied;
  static constexpr std::string_view QualityLevelKey = PrefKeys::kQualityLevel;
  static constexpr std::string_view QualityManuallySelectedKey = PrefKeys::kQualityManuallySelected;
  static constexpr std::string_view TotalScoresKey = PrefKeys::kTotalScores;
  static constexpr int FourGigabytesInMegabytes = FirstRunProfile::kFourGigabytesInMegabytes;
  static constexpr int SixteenGigabytesInMegabytes = FirstRunProfile::kSixteenGigabytesInMegabytes;
  static constexpr int TrackCount = FirstRunProfile::kTrackCount;
  static constexpr int NoAward = FirstRunProfile::kNoAward;

  // Scene-set fields; set them before the object wakes.
  int targetFPS = 60;
  engine::Ref<engine::AudioSource> clickSound;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> exitMenu;  // required for the Escape key
  int startingScore = FirstRunProfile::kDefaultStartingScore;
  engine::Ref<engine::GameObject> nameScreen;  // found by name when unset
  engine::Ref<engine::InputField> playerNameInput;  // found in the name screen when unset
  std::string defaultPlayerName = std::string(DefaultPlayerName);
  bool showingNameScreen = false;
  engine::Ref<engine::Text> playerNameDisplay;  // required
  engine::Ref<engine::Text> CoinTextTotalScores;

  // The latest main menu created; empty once it is destroyed with its scene.
  static engine::Ref<MainUtility> instance;

  // Adds amount coins to the wallet (saturating at the int limits), flushes,
  // refreshes the live menu's coin label, and returns the new total.
  static int AddCoins(int amount);

  // Button operations.
  void Exit();
  void SetTrue(engine::GameObject* target);
  void SetFalse(engine::GameObject* target);
  void ToggleObject(engine::GameObject* target);
  // Shows the loading panel and loads the scene in the background.
  void LoadLevel(const std::string& name);
  // http and https links only.
  void OpenURL(const std::string& val);
  void Click_Sound();
  // Saves the entered name (trimmed; blank gives the default) and hides the
  // name screen.
  void SavePlayerName();

  void awake() override;
  void update() override;

 private:
  void EnsureFirstPlayableCarSelected();
  void EnsureMotionBlurDefaultOff();
  void ApplyRecommendedQualityIfNotManuallySelected();
  void EnsurePlayerNameDefaults();
  void SetupNameScreen();
  void RefreshTotalScoresText();
  std::string GetEnteredPlayerName() const;
  void ShowPlayerName(const std::string& name);
  static engine::GameObject* FindSceneObjectByName(std::string_view name);

  bool missingNameDisplayLogged_ = false;
  bool missingExitMenuLogged_ = false;
};

}  // namespace game
