/*
 * Runs the garage: browsing, buying and customising cars, and leaving for a track. The car number
 * lives both in ID and in the store, and SpawnSelectedCar takes it from the store, so a change has
 * to be written before a spawn. SetGarageMode switches between browsing and customising, shows the
 * objects of that mode, and refreshes the price, lock and buttons. Choosing an option opens its
 * menu and sets the camera view that lateUpdate eases toward. Button and ad callbacks hold a Ref
 * to this component and test it before use.
 */
#include "game/garage/CarSelect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsAdapter.h"
#include "game/garage/detail/SceneSearch.h"
#include "game/garage/LevelSelect.h"
#include "game/garage/MainUtility.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/settings/Load_Settings.h"

namespace game {
namespace {

namespace Prefs = engine::SavedPrefs;

constexpr int kRewardedCoins = 1000;
constexpr std::string_view kOwner = "CarSelect";

// Empty references are skipped, so optional scene objects can be passed without a test.
void show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->setActive(shown);
}

// The second argument must already be normalised; only the object's name is converted here, so a
// search converts the wanted name once.
bool sameName(const engine::GameObject& g, const std::string& normalized) {
  return detail::normalizeName(g.name()) == normalized;
}

engine::GameObject* findNormalizedDeep(const engine::GameObject* root, std::string_view name) {
  const std::string n = detail::normalizeName(name);
  return detail::findDeepChild(root, [&n](const engine::GameObject& g) { return sameName(g, n); });
}

// A direct child first, then anything below.
engine::GameObject* FindDirectOrDeepChild(const engine::GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  const std::string n = detail::normalizeName(name);
  // Children being destroyed are passed over, since they can still hang in the tree under the
  // wanted name.
  for (engine::Transform* c : root->transform().children())
    if (!c->gameObject().destroying() && sameName(c->gameObject(), n)) return &c->gameObject();
  return findNormalizedDeep(root, name);
}

engine::GameObject* FindStatusObject(const engine::GameObject* button) {
  if (!button) return nullptr;
  // The order is the priority: "Selected" is looked for only when nothing below the button matches
  // the names before it.
  for (std::string_view name : {"Status", "status", "Selected", "Active", "Checkmark"})
    if (engine::GameObject* found = findNormalizedDeep(button, name)) return found;
  return nullptr;
}

}  // namespace

// Callers branch on the result and supply the name of the missing thing and its effect for the
// log.
bool CarSelect::require(bool present, std::string_view what, std::string_view effect) {
  return detail::reportMissingOnce(missingLogged_, present, kOwner, what, effect, this);
}

// Cars.

int CarSelect::GetFirstPlayableCarID() const { return cars.size() > 1 ? FirstPlayableCarID : RemovedFirstCarID; }

int CarSelect::GetSavedPlayableCarID() const {
  // Without this, clamp below would get an upper bound of -1. With 5 cars, a saved 9 becomes 4,
  // the last index.
  if (cars.empty()) return 0;
  const int first = GetFirstPlayableCarID();
  return std::clamp(Prefs::getInt(CarIDKey, first), first, static_cast<int>(cars.size()) - 1);
}

bool CarSelect::IsOwned(int car) const { return Prefs::getInt(PrefKeys::carOwned(car), 0) == PrefKeys::kYes; }

bool CarSelect::CurrentCarSupportsCustomization() const {
  if (ID < 0 || ID >= static_cast<int>(cars.size())) return false;
  const engine::Prefab* car = cars[static_cast<std::size_t>(ID)].get();
  // The template is asked, not the spawned car, so the answer holds even when no car stands in the
  // garage.
  return car && car->valid() && car->templateComponent<Tervane::EasyCarController>() != nullptr;
}

// A price below 1 makes the current car owned as soon as it is chosen. A car past the end of the
// price list is left as it is.
void CarSelect::EnsureFreeCarUnlocked() {
  if (ID >= 0 && ID < static_cast<int>(carPrices.size()) && carPrices[static_cast<std::size_t>(ID)] < 1)
    Prefs::setInt(PrefKeys::carOwned(ID), PrefKeys::kYes);
}

// Start.

void CarSelect::onEnable() {
  for (const auto& panel : purchasePanels) show(panel, false);
}

void CarSelect::start() {
  ID = GetSavedPlayableCarID();
  Prefs::setInt(CarIDKey, ID);
  EnsureFreeCarUnlocked();
  // Both sets of buttons must be ready before SetGarageMode at the end, which shows or hides them.
  EnsureModeButtons();
  EnsureCustomizationOptionButtons();
  targetCameraView = defaultCameraView;
  SpawnSelectedCar();
  RefreshCarSelectionUI();
  SetGarageMode(GarageMode::CarSelection);
}

void CarSelect::SpawnSelectedCar() {
  if (!require(!cars.empty(), "car list (cars)", "no car is shown")) return;
  // Taken from the store, so a caller that changed ID without saving it would lose the change
  // here. The value is then written back, because the clamp may have corrected it.
  ID = GetSavedPlayableCarID();
  Prefs::setInt(CarIDKey, ID);
  EnsureFreeCarUnlocked();
  // The "Player" tag is searched only while this component has no car of its own; after that the
  // old car is known by its reference.
  if (engine::GameObject* old = spawnedCar.get()) {
    engine::destroy(old);
  } else if (engine::GameObject* placeholder = engine::GameObject::findWithTag("Player")) {
    engine::destroy(placeholder);
  }
  // Cleared before the checks below, so an early return does not keep a reference to the destroyed
  // car.
  spawnedCar.reset();
  const engine::Prefab* car = cars[static_cast<std::size_t>(ID)].get();
  if (!car || !car->valid()) {
    engine::log::error("CarSelect: car " + std::to_string(ID) + " has no template; nothing is shown", this);
    return;
  }
  engine::GameObject* at = spawnPoint.get();
  if (!require(at != nullptr, "spawn point (spawnPoint)", "no car is shown")) return;
  spawnedCar = engine::instantiate(*car, at->transform().position(), at->transform().rotation());
}

void CarSelect::RefreshCarSelectionUI() {
  if (engine::Text* t = CoinTextTotalScores.get())
    t->setText(Load_Settings::FormatCoinText(Prefs::getInt(PrefKeys::kTotalScores, 0)));
  const bool owned = IsOwned(ID);
  // Lock and buy button belong to browsing: customising hides both, even for a car that is not
  // owned.
  const bool offer = garageMode == GarageMode::CarSelection && !owned;
  show(lockIcon, offer);
  show(buyButton, offer);
  if (engine::Text* t = CoinTextCarPriceText.get()) {
    if (ID >= 0 && ID < static_cast<int>(carPrices.size()))
      t->setText(Load_Settings::FormatCoinText(carPrices[static_cast<std::size_t>(ID)]));
    else
      require(false, "price of every car (carPrices)", "cars past the list show no price and cannot be bought");
  }
  RefreshModeButtonUI();
}

// With customizationRequiresUnlockedCar off, a car that is not owned can be customised as well.
bool CarSelect::ShowsCustomizeButton() const {
  return garageMode == GarageMode::CarSelection && CurrentCarSupportsCustomization() &&
         (IsOwned(ID) || !customizationRequiresUnlockedCar);
}

void CarSelect::RefreshModeButtonUI() {
  if (engine::Button* b = customizationButton.get()) b->gameObject().setActive(ShowsCustomizeButton());
  if (engine::Button* b = saveCustomizationButton.get())
    b->gameObject().setActive(garageMode == GarageMode::Customization);
}

// Customisation options.

engine::GameObject* CarSelect::GetCustomizationRoot() const {
  // The name search runs only when the list is empty; a list whose first entry is an empty
  // reference gives null.
  if (!customizationOptions.empty()) return customizationOptions.front().get();
  return findNormalizedDeep(&gameObject(), "Customize");
}

void CarSelect::EnsureCustomizationOptionButtons() {
  // Options set up beforehand win over the search, and since a filled list is not searched again,
  // a second call adds no duplicates.
  if (autoFindCustomizationOptionButtons && customizationOptionButtons.empty()) FindCustomizationOptionButtons();
  for (std::size_t i = 0; i < customizationOptionButtons.size(); ++i) {
    engine::GameObject* g = customizationOptionButtons[i].buttonObject.get();
    engine::Button* button = g ? g->getComponent<engine::Button>() : nullptr;
    if (!button) continue;
    // Cleared first so that repeated calls leave one handler per button; handlers added earlier
    // are dropped with it.
    button->onClick.removeAllListeners();
    // The handler keeps a Ref and not the bare pointer, since the button may outlive this
    // component. It remembers the option by its index, so the list must keep its order once the
    // handlers are set.
    engine::Ref<CarSelect> self(this);
    const int index = static_cast<int>(i);
    button->onClick.addListener([self, index] {
      if (CarSelect* s = self.get()) s->SelectCustomizationOption(index);
    });
  }
}

void CarSelect::FindCustomizationOptionButtons() {
  engine::GameObject* root = GetCustomizationRoot();
  if (!root) return;
  engine::GameObject* menuRoot = findNormalizedDeep(root, "Menu");
  // The order of these calls fixes the index of each option, which is what
  // defaultCustomizationOption counts by. An option that is not found moves the later ones up by
  // one.
  AddFoundCustomizationOption(root, menuRoot, "Spoiler", "Spoiler_List", true);
  AddFoundCustomizationOption(root, menuRoot, "Rims", "Ring_List", true);
  AddFoundCustomizationOption(root, menuRoot, "Neon", "Neon_List", true);
  AddFoundCustomizationOption(root, menuRoot, "hood", "Roof_List", true);
  // Here both lookups use one name and can find the same object. With false it then serves as the
  // menu alone, so it is shown only while the option is chosen.
  AddFoundCustomizationOption(root, menuRoot, "ColorPicker", "ColorPicker", false);
  AddFoundCustomizationOption(root, menuRoot, "Suspension", "Suspension slider", true);
}

void CarSelect::AddFoundCustomizationOption(engine::GameObject* root, engine::GameObject* menuRoot,
                                            std::string_view option, std::string_view menu, bool useMenuAsButton) {
  engine::GameObject* button = FindDirectOrDeepChild(root, option);
  engine::GameObject* menuObject = FindDirectOrDeepChild(menuRoot ? menuRoot : root, menu);
  // An option with neither part is left out, so the list holds no blank entries.
  if (!button && !menuObject) return;
  CustomizationOption found;
  found.optionName = std::string(option);
  // One object found as both button and menu becomes the button only with useMenuAsButton. When no
  // button is found, the menu object stands in for it under the same condition.
  if (button && (useMenuAsButton || button != menuObject))
    found.buttonObject = button;
  else if (useMenuAsButton && menuObject)
    found.buttonObject = menuObject;
  found.menuObject = menuObject;
  // Searched for below the button only, so an option whose button was not found has no status
  // mark, even if its menu stands in.
  found.statusObject = FindStatusObject(button);
  customizationOptionButtons.push_back(std::move(found));
}

// Modes.

void CarSelect::SetGarageMode(GarageMode mode) {
  // Set first, because the default selection and both refreshes below read it.
  garageMode = mode;
  const bool customizing = mode == GarageMode::Customization;
  for (const auto& g : carSwitchingOptions) show(g, !customizing);
  for (const auto& g : customizationOptions) show(g, customizing);
  for (const auto& o : customizationOptionButtons) show(o.buttonObject, customizing);
  // Comes after the buttons are shown or hidden, so that for an object that is both button and
  // menu the selection has the last word. Leaving passes -1, which makes the next entry start from
  // the default option again.
  if (customizing)
    SelectDefaultCustomizationOption();
  else
    SelectCustomizationOption(-1);
  RefreshCarSelectionUI();
  RefreshModeButtonUI();
}

void CarSelect::SelectCustomizationOption(int index) {
  selectedCustomizationOption = index;
  const int count = static_cast<int>(customizationOptionButtons.size());
  // An index outside the list, -1 included, means no option: the camera returns to its default
  // view and the loop below closes every menu and mark.
  if (index < 0 || index >= count)
    targetCameraView = defaultCameraView;
  else
    SetCustomizationCameraView(customizationOptionButtons[static_cast<std::size_t>(index)].optionName);
  for (int i = 0; i < count; ++i) {
    const CustomizationOption& o = customizationOptionButtons[static_cast<std::size_t>(i)];
    show(o.menuObject, i == index);
    show(o.statusObject, i == index);
  }
}

void CarSelect::SelectDefaultCustomizationOption() {
  const int count = static_cast<int>(customizationOptionButtons.size());
  // With no options there is nothing to choose, and the clamp below would get an upper bound of
  // -1.
  if (garageMode != GarageMode::Customization || count == 0) return;
  // A valid choice is kept, so the second call from OpenCustomization changes nothing. With 6
  // options, a default of 8 becomes 5.
  if (selectedCustomizationOption < 0 || selectedCustomizationOption >= count)
    SelectCustomizationOption(std::clamp(defaultCustomizationOption, 0, count - 1));
}

void CarSelect::SelectCustomizationByName(std::string_view name) {
  const std::string wanted = detail::normalizeName(name);
  // The first option with a matching name is taken; when none matches, the current selection
  // stays.
  for (std::size_t i = 0; i < customizationOptionButtons.size(); ++i) {
    if (detail::normalizeName(customizationOptionButtons[i].optionName) == wanted) {
      SelectCustomizationOption(static_cast<int>(i));
      return;
    }
  }
}

// Matches the normalised option name, with several spellings for one view: the "hood" option made
// by the search and one called "roof" both use hoodCameraView.
void CarSelect::SetCustomizationCameraView(std::string_view optionName) {
  const std::string n = detail::normalizeName(optionName);
  engine::Ref<engine::GameObject> view;
  if (n == "spoiler")
    view = spoilerCameraView;
  else if (n == "rims" || n == "rings")
    view = rimsCameraView;
  else if (n == "neon")
    view = neonCameraView;
  else if (n == "hood" || n == "hoods" || n == "roof")
    view = hoodCameraView;
  else if (n == "color" || n == "colorpicker")
    view = colorCameraView;
  else if (n == "suspension")
    view = suspensionCameraView;
  // Covers an unknown name as well as a known option whose view is not set.
  targetCameraView = view ? view : defaultCameraView;
}

// These go by option name and not by index, so they work with the options in whatever order.
void CarSelect::SelectSpoilerCustomization() { SelectCustomizationByName("spoiler"); }
void CarSelect::SelectRimsCustomization() { SelectCustomizationByName("rims"); }
void CarSelect::SelectNeonCustomization() { SelectCustomizationByName("neon"); }
void CarSelect::SelectHoodCustomization() { SelectCustomizationByName("hood"); }
void CarSelect::SelectHoodsCustomization() { SelectCustomizationByName("hood"); }
void CarSelect::SelectColorCustomization() { SelectCustomizationByName("colorpicker"); }
void CarSelect::SelectSuspensionCustomization() { SelectCustomizationByName("suspension"); }

void CarSelect::OpenCustomization() {
  // Applies the same ownership and support rules as ShowsCustomizeButton, so a call that does not
  // come from the visible button is held to them too.
  if (customizationRequiresUnlockedCar && !IsOwned(ID)) return;
  if (!CurrentCarSupportsCustomization()) return;
  SetGarageMode(GarageMode::Customization);
  SelectDefaultCustomizationOption();
}

// Differs from SaveCustomization only in the missing flush. The part loaders put each choice into
// the store when it is made, so closing does not undo anything.
void CarSelect::CloseCustomization() { SetGarageMode(GarageMode::CarSelection); }

void CarSelect::SaveCustomization() {
  Prefs::flush();
  SetGarageMode(GarageMode::CarSelection);
}

// Mode buttons built when the scene has none.

void CarSelect::EnsureModeButtons() {
  if (createModeButtonsIfMissing) {
    if (!customizationButton)
      customizationButton = CreateModeButton(&gameObject(), customizationButtonText, {0, -170});
    // Placed under the customisation object where there is one, so it is hidden together with that
    // object while browsing.
    if (!saveCustomizationButton)
      saveCustomizationButton = CreateModeButton(GetCustomizationButtonParent(), saveCustomizationButtonText, {0, -260});
  }
  // Handlers are attached to buttons from the scene and to built ones alike.
  engine::Ref<CarSelect> self(this);
  if (engine::Button* b = customizationButton.get()) {
    b->onClick.removeAllListeners();
    b->onClick.addListener([self] {
      if (CarSelect* s = self.get()) s->OpenCustomization();
    });
  }
  if (engine::Button* b = saveCustomizationButton.get()) {
    b->onClick.removeAllListeners();
    b->onClick.addListener([self] {
      if (CarSelect* s = self.get()) s->SaveCustomization();
    });
  }
}

// Unlike GetCustomizationRoot, this falls back to the component's own object when the first entry
// is empty, so the result is never null.
engine::GameObject* CarSelect::GetCustomizationButtonParent() {
  if (!customizationOptions.empty())
    if (engine::GameObject* g = customizationOptions.front().get()) return g;
  return &gameObject();
}

engine::Button* CarSelect::CreateModeButton(engine::GameObject* parent, const std::string& label,
                                            engine::Vector2 position) {
  engine::GameObject* g = engine::createUiObject(label + "_Button", parent);
  auto* rect = g->getComponent<engine::RectTransform>();
  // Both anchors sit at the parent's centre, so the position is an offset from there and the size
  // delta is the button's size, 220 by 70.
  rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->setAnchoredPosition(position);
  rect->setSizeDelta({220, 70});
  auto* image = g->addComponent<engine::Image>();
  image->setColor(engine::Color(0, 0, 0, 0.85f));
  auto* button = g->addComponent<engine::Button>();
  button->setTargetGraphic(image);
  // Edited as a copy that takes effect with setColors; only the highlighted and pressed colours
  // are changed.
  engine::ColorBlock colors = button->colors();
  colors.highlightedColor = engine::Color(0.2f, 0.2f, 0.2f, 0.9f);
  colors.pressedColor = engine::Color(0.05f, 0.05f, 0.05f, 0.95f);
  button->setColors(colors);
  engine::GameObject* textObject = engine::createUiObject("Text", g);
  textObject->getComponent<engine::RectTransform>()->stretchToParent();
  auto* text = textObject->addComponent<engine::Text>();
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setColor(engine::Color::white());
  text->setBold(true);
  text->setFontSize(28);
  text->setText(label);
  // The label takes no raycasts, which leaves the pointer to the image and button behind it.
  text->setRaycastTarget(false);
  return button;
}

// Browsing, buying and select.

void CarSelect::Browse(int step) {
  if (garageMode == GarageMode::Customization) return;
  const int last = static_cast<int>(cars.size()) - 1;
  // Browsing stops at both ends and does not wrap: with 5 cars, a step forward from 4 stays at 4.
  if (step > 0 && ID < last) ++ID;
  if (step < 0 && ID > GetFirstPlayableCarID()) --ID;
  // Must come before the spawn, which reads the number back from the store.
  Prefs::setInt(CarIDKey, ID);
  SpawnSelectedCar();
  RefreshCarSelectionUI();
}

void CarSelect::NextCar() { Browse(1); }
void CarSelect::PrevCar() { Browse(-1); }

void CarSelect::Buy_CurrentCar() {
  if (garageMode != GarageMode::CarSelection) return;
  // Only opens the panel; the coins are taken in BuyCar.
  if (require(static_cast<bool>(purchaseUI), "purchase panel (purchaseUI)", "cars cannot be bought"))
    purchaseUI->setActive(true);
}

void CarSelect::BuyCar() {
  if (ID < 0 || ID >= static_cast<int>(carPrices.size())) {
    engine::log::error("CarSelect: car " + std::to_string(ID) + " has no price; nothing is bought", this);
    return;
  }
  // Buying an owned car again would only take the coins.
  if (IsOwned(ID)) return;
  // A negative price counts as 0, so buying never adds coins.
  const int price = std::max(0, carPrices[static_cast<std::size_t>(ID)]);
  const int wallet = Prefs::getInt(PrefKeys::kTotalScores, 0);
  // Having exactly the price is enough: 500 coins buy a car for 500 and leave 0.
  if (wallet < price) {
    if (require(static_cast<bool>(noEnoughScores), "not-enough-coins panel (noEnoughScores)",
                "a shortfall shows nothing"))
      noEnoughScores->setActive(true);
    return;
  }
  Prefs::setInt(PrefKeys::carOwned(ID), PrefKeys::kYes);
  // Cannot overflow or go below zero, since the wallet is at least the price here and the price is
  // not negative.
  Prefs::setInt(PrefKeys::kTotalScores, wallet - price);
  show(lockIcon, false);
  show(buyButton, false);
  show(purchaseUI, false);
  RefreshCarSelectionUI();
}

std::string CarSelect::SelectedTrackScene() const {
  const LevelSelect* levels = levelSelect.get();
  // The empty string tells SelectCar that there is no track to load.
  if (!levels || levels->levelNames.empty()) {
    engine::log::error("CarSelect: no level list (levelSelect) is set; no track can be loaded", this);
    return {};
  }
  const int count = static_cast<int>(levels->levelNames.size());
  int level = Prefs::getInt(PrefKeys::kLevelID, 0);
  // The range is tested first, so IsUnlocked is asked only about tracks in the list.
  if (level < 0 || level >= count || !LevelSelect::IsUnlocked(level)) {
    engine::log::error("CarSelect: the saved LevelID " + std::to_string(level) +
                           (level < 0 || level >= count ? " names no track" : " names a locked track") +
                           "; the first track is raced",
                       this);
    // The first track is taken without an unlock test, and the saved LevelID stays as it was.
    level = 0;
  }
  return levels->levelNames[static_cast<std::size_t>(level)];
}

void CarSelect::SelectCar() {
  if (garageMode == GarageMode::Customization) return;
  Prefs::setInt(CarIDKey, ID);
  // A missing panel is reported but does not stop the select; show() then skips it.
  require(static_cast<bool>(Loading), "loading panel (Loading)", "select shows no loading screen");
  show(Loading, true);
  AdsAdapter::hideBanner();
  engine::Ref<CarSelect> self(this);
  AdsAdapter::showPreGameplayInterstitial(
      [self] {
        CarSelect* s = self.get();
        if (!s) return;
        // The track is looked up when the callback runs, not when the button is pressed.
        const std::string scene = s->SelectedTrackScene();
        if (!scene.empty() && engine::sceneManager().loadSceneAsync(scene)) return;
        // An empty name has already been logged by SelectedTrackScene, so only a failed load is
        // reported here.
        if (!scene.empty()) engine::log::error("CarSelect: the track scene '" + scene + "' cannot be loaded", s);
        // Nothing is loading: the player stays in the garage.
        show(s->Loading, false);
      },
      false);
}

void CarSelect::WatchAdForCoins() {
  engine::Ref<CarSelect> self(this);
  AdsAdapter::showRewardedVideo(
      [self] {
        // Paid before the component is looked up, so the reward counts even when the garage is
        // gone by the time the video ends.
        MainUtility::AddCoins(kRewardedCoins);
        CarSelect* s = self.get();
        if (!s) return;
        if (engine::Text* t = s->CoinTextTotalScores.get())
          t->setText(Load_Settings::FormatCoinText(Prefs::getInt(PrefKeys::kTotalScores, 0)));
        show(s->noEnoughScores, false);
        show(s->purchaseUI, false);
      },
      nullptr);
}

// The camera eases toward its view at rates per second, whatever the frame rate.

void CarSelect::lateUpdate() {
  engine::GameObject* cameraObject = garageCamera.get();
  engine::GameObject* view = targetCameraView.get();
  // With either object missing the camera stays where it is.
  if (!cameraObject || !view) return;
  engine::Transform& cam = cameraObject->transform();
  const float dt = engine::Time::deltaTime();
  // The share of the remaining way covered this frame: at speed 5 and 0.02 s it is 1 - e^-0.1,
  // about 0.095. Two frames of half the length cover the same share together, which a plain speed
  // * dt would not. A negative speed is clamped to 0 and stops the movement.
  const float a = engine::math::clamp01(1.0f - std::exp(-cameraPositionLerpSpeed * dt));
  const engine::Vector3 from = cam.position();
  const engine::Vector3 at = from + (view->transform().position() - from) * a;
  cam.setPosition(at);
  engine::Quaternion target = view->transform().rotation();
  if (engine::GameObject* look = garageCameraLookTarget.get()) {
    // Aimed from the position just set, not the one before the move, so the view does not lag a
    // frame behind.
    const engine::Vector3 d = look->transform().position() + garageCameraLookOffset - at;
    // Closer than 0.01 units (0.0001 squared) the direction is too short to be of use, and the
    // view's own rotation is kept.
    if (d.sqrMagnitude() > 0.0001f) target = engine::Quaternion::lookRotation(d, engine::Vector3::up());
  }
  const float b = engine::math::clamp01(1.0f - std::exp(-cameraRotationLerpSpeed * dt));
  cam.setRotation(engine::Quaternion::slerp(cam.rotation(), target, b));
}

}  // namespace game
