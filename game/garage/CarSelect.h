#pragma once
// The garage of the "Garage" scene: one car of the car list at a time at the
// spawn point, browsing, buying the shown car with coins, the customisation
// mode whose option buttons open the part menus while the camera eases to a
// view of that part, and select, which saves the car, hides the banner and
// asks for the pre-gameplay interstitial; its close loads the saved track.
// A car's number is its index in cars; car 0 is the withdrawn car.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector.h"
#include "game/common/PrefKeys.h"

namespace engine {
class Button;
class GameObject;
class Prefab;
class Text;
}  // namespace engine

namespace game {

class LevelSelect;

class CarSelect : public engine::Component {
 public:
  enum class GarageMode { CarSelection = 0, Customization = 1 };

  // One customisation category: its button, its part menu and the marker
  // shown while it is selected (each may be empty).
  struct CustomizationOption {
    std::string optionName;
    engine::Ref<engine::GameObject> buttonObject;
    engine::Ref<engine::GameObject> menuObject;
    engine::Ref<engine::GameObject> statusObject;
  };

  static constexpr std::string_view CarIDKey = PrefKeys::kCarID;
  static constexpr int RemovedFirstCarID = 0;
  static constexpr int FirstPlayableCarID = 1;

  // Scene-set fields; set them before the scene starts. Transforms are held
  // through their objects.
  engine::Ref<engine::GameObject> spawnPoint;               // required
  std::vector<std::shared_ptr<engine::Prefab>> cars;        // required
  std::vector<int> carPrices;                               // required; below 1 is free
  engine::Ref<engine::GameObject> lockIcon;                 // required for buying
  engine::Ref<engine::GameObject> buyButton;                // required for buying
  engine::Ref<engine::GameObject> noEnoughScores;           // required
  engine::Ref<engine::GameObject> purchaseUI;               // required
  engine::Ref<engine::GameObject> colorPicker;
  std::vector<engine::Ref<engine::GameObject>> carSwitchingOptions;
  // The first entry is also the customisation root.
  std::vector<engine::Ref<engine::GameObject>> customizationOptions;
  bool customizationRequiresUnlockedCar = true;
  engine::Ref<engine::Button> customizationButton;
  engine::Ref<engine::Button> saveCustomizationButton;
  bool createModeButtonsIfMissing = true;
  std::string customizationButtonText = "CUSTOMIZE";
  std::string saveCustomizationButtonText = "SAVE";
  std::vector<engine::Ref<engine::GameObject>> purchasePanels;
  std::vector<CustomizationOption> customizationOptionButtons;
  bool autoFindCustomizationOptionButtons = true;
  int defaultCustomizationOption = 0;
  engine::Ref<engine::GameObject> garageCamera;
  engine::Ref<engine::GameObject> garageCameraLookTarget;
  engine::Vector3 garageCameraLookOffset{0.0f, 0.35f, 0.0f};
  engine::Ref<engine::GameObject> defaultCameraView;
  engine::Ref<engine::GameObject> spoilerCameraView;
  engine::Ref<engine::GameObject> rimsCameraView;
  engine::Ref<engine::GameObject> neonCameraView;
  engine::Ref<engine::GameObject> hoodCameraView;
  engine::Ref<engine::GameObject> colorCameraView;
  engine::Ref<engine::GameObject> suspensionCameraView;
  float cameraPositionLerpSpeed = 6.0f;
  float cameraRotationLerpSpeed = 8.0f;
  engine::Ref<engine::Text> CoinTextTotalScores;
  int ID = 0;
  engine::Ref<engine::Text> CoinTextCarPriceText;
  engine::Ref<LevelSelect> levelSelect;  // required: its levelNames name the scenes
  engine::Ref<engine::GameObject> Loading;  // required
  GarageMode garageMode = GarageMode::CarSelection;
  int selectedCustomizationOption = -1;
  engine::Ref<engine::GameObject> spawnedCar;
  engine::Ref<engine::GameObject> targetCameraView;

  // Button operations.
  void NextCar();
  void PrevCar();
  // Opens the purchase panel (car selection only).
  void Buy_CurrentCar();
  // Buys the shown car; a shortfall opens the not-enough-coins panel. An
  // owned or unpriced car changes nothing.
  void BuyCar();
  void SelectCar();
  void OpenCustomization();
  void CloseCustomization();
  void SaveCustomization();
  void SelectCustomizationOption(int index);
  void SelectSpoilerCustomization();
  void SelectRimsCustomization();
  void SelectNeonCustomization();
  void SelectHoodCustomization();
  void SelectHoodsCustomization();
  void SelectColorCustomization();
  void SelectSuspensionCustomization();
  void WatchAdForCoins();

  // 1 when the list holds more than one car, else 0.
  int GetFirstPlayableCarID() const;
  // The saved "CarID" clamped to the playable cars (0 for an empty list).
  int GetSavedPlayableCarID() const;
  bool IsOwned(int car) const;
  bool CurrentCarSupportsCustomization() const;
  // The track scene select loads: the level list's name at the saved
  // "LevelID", or track 0's (logged) when that is unlisted or locked; empty
  // without a level list.
  std::string SelectedTrackScene() const;

  void start() override;
  void onEnable() override;
  void lateUpdate() override;

 private:
  void EnsureFreeCarUnlocked();
  void SpawnSelectedCar();
  void RefreshCarSelectionUI();
  void RefreshModeButtonUI();
  void EnsureCustomizationOptionButtons();
  void FindCustomizationOptionButtons();
  void AddFoundCustomizationOption(engine::GameObject* root, engine::GameObject* menuRoot, std::string_view option,
                                   std::string_view menu, bool useMenuAsButton);
  engine::GameObject* GetCustomizationRoot() const;
  void SetGarageMode(GarageMode mode);
  void SelectDefaultCustomizationOption();
  void SelectCustomizationByName(std::string_view name);
  void SetCustomizationCameraView(std::string_view optionName);
  void EnsureModeButtons();
  engine::Button* CreateModeButton(engine::GameObject* parent, const std::string& label, engine::Vector2 position);
  engine::GameObject* GetCustomizationButtonParent();
  bool ShowsCustomizeButton() const;
  void Browse(int step);
  bool require(bool present, std::string_view what, std::string_view effect);

  // References already reported missing.
  std::set<std::string, std::less<>> missingLogged_;
};

}  // namespace game
