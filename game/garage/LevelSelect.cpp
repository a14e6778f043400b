/*
 * Drives the track menu from saved preferences: start fills in missing defaults and controls, then
 * draws counts, coins, locks and medals from the store. Pressing a track runs SelectLevel, which
 * remembers it in currentSelectedLevel; BuyLevel later acts on that field, and
 * ConfirmDifficultySelection hands over to the car panel. The race options go through one integer
 * setter each, which clamps, saves and redraws. The track index ties together the names, prices,
 * locks, labels, pictures and medals, whose lists may differ in length, so each access checks its
 * own bounds.
 */
#include "game/garage/LevelSelect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsAdapter.h"
#include "game/garage/detail/SceneSearch.h"
#include "game/garage/MainUtility.h"
#include "game/settings/Load_Settings.h"

namespace game {
namespace {

namespace Prefs = engine::SavedPrefs;

constexpr int kRewardedCoins = 1000;
constexpr std::string_view kOwner = "LevelSelect";
constexpr std::string_view kControlsName = "Race_Settings_Controls";
constexpr std::string_view kLapTextName = "Lap_Count_Text";
constexpr std::string_view kOpponentTextName = "Opponent_Count_Text";

// An unset or destroyed panel is passed over silently; callers that want it reported go through
// require first.
void show(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->setActive(shown);
}

// Looks at immediate children only and skips an object already being destroyed, so the controls
// are not attached to something about to vanish.
engine::GameObject* directChild(const engine::GameObject& parent, std::string_view name) {
  for (engine::Transform* c : parent.transform().children())
    if (c->gameObject().name() == name && !c->gameObject().destroying()) return &c->gameObject();
  return nullptr;
}

engine::Text* textOf(engine::GameObject* g) { return g ? g->getComponent<engine::Text>() : nullptr; }

// A count from a slider: NaN is the lowest count, the rest is clamped
// before rounding so a huge value cannot overflow.
int sliderCount(float value, int lo, int hi) {
  // NaN must leave here: std::clamp would hand it back unchanged, since its comparisons with NaN
  // are false, and converting NaN to int is undefined.
  if (std::isnan(value)) return lo;
  // For laps (2 to 8), 4.5 becomes 4, 5.5 becomes 6 and 1e9 becomes 8.
  return roundHalfToEven(std::clamp(static_cast<double>(value), static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace

int roundHalfToEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  double r = down;
  // The parity test compares with 0 and not with 1 because fmod keeps the sign. For -2.5, down is
  // -3, rest is 0.5 and fmod gives -1, so the result is -2, the even neighbour.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) r = down + 1.0;
  return static_cast<int>(r);
}

// Callers use the result as the guard for dereferencing the reference they asked about.
// missingLogged_ remembers what was reported, so repeated presses do not fill the log.
bool LevelSelect::require(bool present, std::string_view what, std::string_view effect) {
  return detail::reportMissingOnce(missingLogged_, present, kOwner, what, effect, this);
}

// A missing key counts as locked. On a new store only track 0 is open, because the first-run
// profile writes that key alone.
bool LevelSelect::IsUnlocked(int i) { return Prefs::getInt(PrefKeys::levelUnlocked(i), 0) == PrefKeys::kYes; }

// An index outside the list still gets a printable name, such as "Level 12", so labels and log
// lines need no check of their own.
std::string LevelSelect::LevelName(int i) const {
  if (i >= 0 && i < static_cast<int>(levelNames.size())) return levelNames[static_cast<std::size_t>(i)];
  return "Level " + std::to_string(i);
}

int LevelSelect::GetLevelPrice(int i) const {
  if (i < 0 || i >= static_cast<int>(levelPrices.size())) return 0;
  return std::max(0, levelPrices[static_cast<std::size_t>(i)]);
}

// Clamped on reading as well as on writing, since the store may hold a count saved under other
// limits: a stored 12 reads as 8, a stored 0 as 2.
int LevelSelect::GetLapCount() const {
  return std::clamp(Prefs::getInt(LapCountKey, defaultLapCount), MinLapCount, MaxLapCount);
}

int LevelSelect::GetOpponentCount() const {
  return std::clamp(Prefs::getInt(OpponentCountKey, defaultOpponentCount), MinOpponentCount, MaxOpponentCount);
}

// Start.

void LevelSelect::start() {
  EnsureDifficultySettingsUI();
  EnsureRaceSettingsDefaults();
  // Has to come before RefreshRaceSettingsUI, which fills only labels that exist by then.
  EnsureRaceSettingsControls();
  RefreshRaceSettingsUI();
  RefreshTotalScoresText();
  if (engine::Dropdown* d = difficultyLevel.get()) d->setValue(Prefs::getInt(PrefKeys::kDifficultyLevel, 0));
  RefreshLocksAndPrices();
  RefreshAwards();
  require(!levelNames.empty(), "level list (levelNames)", "the tracks have no names and select races none");
}

void LevelSelect::EnsureDifficultySettingsUI() {
  if (difficultySettingsUI) return;
  const engine::GameObject& root = transform().root().gameObject();
  // The names are tried in order of preference, each on the root itself and then below it, so a
  // "Difficulty_Settings" anywhere in the tree wins over a "Difficulty" at the root.
  for (std::string_view name : {"Difficulty_Settings", "DifficultySetting", "Difficulty"}) {
    if (root.name() == name) {
      difficultySettingsUI = const_cast<engine::GameObject*>(&root);
      return;
    }
    if (engine::GameObject* found = detail::findDeepChild(&root, name)) {
      difficultySettingsUI = found;
      return;
    }
  }
}

void LevelSelect::EnsureRaceSettingsDefaults() {
  // The scene can set any default, and the lines below store it as it is when the key is absent,
  // so it is brought into range first.
  defaultLapCount = std::clamp(defaultLapCount, MinLapCount, MaxLapCount);
  defaultOpponentCount = std::clamp(defaultOpponentCount, MinOpponentCount, MaxOpponentCount);
  // Writes in both cases: an absent key gets the default, and a stored value out of range is
  // replaced by its clamped form. Afterwards, code that reads the key directly finds a valid
  // count.
  Prefs::setInt(LapCountKey, Prefs::hasKey(LapCountKey) ? GetLapCount() : defaultLapCount);
  Prefs::setInt(OpponentCountKey, Prefs::hasKey(OpponentCountKey) ? GetOpponentCount() : defaultOpponentCount);
}

void LevelSelect::EnsureRaceSettingsControls() {
  // One label set in the scene is enough to stop the building; the scene is then taken to have its
  // own controls.
  if (!createRaceSettingsControlsIfMissing || lapCountTMPText || opponentCountTMPText) return;
  // A container with the expected name is adopted, not built again: its labels are taken where
  // found, and no buttons or listeners are added to it.
  if (engine::GameObject* controls = directChild(gameObject(), kControlsName)) {
    if (engine::Text* t = textOf(directChild(*controls, kLapTextName))) lapCountTMPText = t;
    if (engine::Text* t = textOf(directChild(*controls, kOpponentTextName))) opponentCountTMPText = t;
    return;
  }
  engine::GameObject* controls = engine::createUiObject(std::string(kControlsName), &gameObject());
  auto* rect = controls->getComponent<engine::RectTransform>();
  rect->setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect->setAnchoredPosition({0, 95});
  rect->setSizeDelta({520, 125});
  // The rows sit at 35 and -35, so their centres are 70 apart; with labels and buttons 45 high, 25
  // units stay free between them.
  lapCountTMPText = CreateSettingsText(controls, std::string(kLapTextName), 35);
  opponentCountTMPText = CreateSettingsText(controls, std::string(kOpponentTextName), -35);
  CreateSettingsButton(controls, "Lap_Minus_Button", "-", -190, 35, &LevelSelect::Decrease_LapCount);
  CreateSettingsButton(controls, "Lap_Plus_Button", "+", 190, 35, &LevelSelect::Increase_LapCount);
  CreateSettingsButton(controls, "Opponent_Minus_Button", "-", -190, -35, &LevelSelect::Decrease_OpponentCount);
  CreateSettingsButton(controls, "Opponent_Plus_Button", "+", 190, -35, &LevelSelect::Increase_OpponentCount);
}

// Builds a centred label for a count and also serves CreateSettingsButton, which then changes the
// size and font of the result.
engine::Text* LevelSelect::CreateSettingsText(engine::GameObject* parent, const std::string& name, float y) {
  engine::GameObject* g = engine::createUiObject(name, parent);
  auto* rect = g->getComponent<engine::RectTransform>();
  rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->setAnchoredPosition({0, y});
  rect->setSizeDelta({300, 45});
  auto* t = g->addComponent<engine::Text>();
  t->setAlignment(engine::TextAnchor::MiddleCenter);
  t->setColor(engine::Color::white());
  t->setBold(true);
  t->setFontSize(26);
  // The label must not catch the pointer, or the sign drawn over a button would take the press
  // meant for the button's image.
  t->setRaycastTarget(false);
  return t;
}

void LevelSelect::CreateSettingsButton(engine::GameObject* parent, const std::string& name, const std::string& sign,
                                       float x, float y, void (LevelSelect::*action)()) {
  engine::GameObject* g = engine::createUiObject(name, parent);
  auto* rect = g->getComponent<engine::RectTransform>();
  rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->setAnchoredPosition({x, y});
  rect->setSizeDelta({58, 45});
  auto* image = g->addComponent<engine::Image>();
  image->setColor(engine::Color(0, 0, 0, 0.85f));
  auto* button = g->addComponent<engine::Button>();
  button->setTargetGraphic(image);
  engine::Text* label = CreateSettingsText(g, "Text", 0);
  // Replaces the fixed 300 by 45 size from CreateSettingsText, which is far wider than the 58-unit
  // button.
  label->rectTransform().stretchToParent();
  label->setFontSize(30);
  label->setText(sign);
  // The listener keeps a reference that is looked up at each press, not a bare this, so a press
  // after the component is gone does nothing.
  engine::Ref<LevelSelect> self(this);
  button->onClick.addListener([self, action] {
    if (LevelSelect* s = self.get()) (s->*action)();
  });
}

// Runs at start and after each change of a count, so the setters need not know which labels exist.
// Labels beyond the end of levelNames show the "Level n" fallback.
void LevelSelect::RefreshRaceSettingsUI() {
  if (engine::Text* t = lapCountTMPText.get()) t->setText(std::to_string(GetLapCount()));
  if (engine::Text* t = opponentCountTMPText.get()) t->setText(std::to_string(GetOpponentCount()));
  if (engine::Text* t = lapNameTMPText.get()) t->setText(currentLevelName);
  require(!levelNameTexts.empty(), "track name labels (levelNameTexts)", "the tracks show no names");
  for (std::size_t i = 0; i < levelNameTexts.size(); ++i)
    if (engine::Text* t = levelNameTexts[i].get()) t->setText(LevelName(static_cast<int>(i)));
}

void LevelSelect::RefreshTotalScoresText() {
  if (engine::Text* t = CoinTextTotalScores.get())
    t->setText(Load_Settings::FormatCoinText(Prefs::getInt(PrefKeys::kTotalScores, 0)));
}

// Lock icons and price labels are separate lists walked separately. An unlocked track gets an
// empty price, not a zero.
void LevelSelect::RefreshLocksAndPrices() {
  for (std::size_t i = 0; i < levelLocks.size(); ++i)
    if (engine::GameObject* lock = levelLocks[i].get()) lock->setActive(!IsUnlocked(static_cast<int>(i)));
  for (std::size_t i = 0; i < CoinTextLevelPriceText.size(); ++i) {
    engine::Text* t = CoinTextLevelPriceText[i].get();
    if (!t) continue;
    const int track = static_cast<int>(i);
    t->setText(IsUnlocked(track) ? std::string() : Load_Settings::FormatCoinText(GetLevelPrice(track)));
  }
}

void LevelSelect::RefreshAwards() {
  if (awardIcons.empty()) return;
  bool wrote = false;
  for (std::size_t i = 0; i < awardIcons.size(); ++i) {
    const std::string key = PrefKeys::awardLevel(static_cast<int>(i));
    // A track without a medal key gets "no award" stored, so the key exists from then on. The
    // flush waits until the loop has ended, giving one at most for the whole list.
    if (!Prefs::hasKey(key)) {
      Prefs::setInt(key, NoAward);
      wrote = true;
    }
    engine::Image* icon = awardIcons[i].get();
    if (!icon) continue;
    switch (Prefs::getInt(key, NoAward)) {
      case 0: icon->setSprite(goldAward); break;
      case 1: icon->setSprite(bronzeAward); break;
      case 2: icon->setSprite(silverAward); break;
      default: icon->setSprite(noneAward); break;
    }
  }
  if (wrote) Prefs::flush();
}

// Tracks.

void LevelSelect::SelectLevel(int ID) {
  // Set for locked tracks too, because BuyLevel buys whatever this field names.
  currentSelectedLevel = ID;
  currentLevelName = LevelName(ID);
  if (require(static_cast<bool>(levelDifficultyImage), "track picture (levelDifficultyImage)",
              "the pressed track shows no picture")) {
    if (ID >= 0 && ID < static_cast<int>(levelDifficultyIcons.size()))
      levelDifficultyImage->setSprite(levelDifficultyIcons[static_cast<std::size_t>(ID)]);
    else
      engine::log::error("LevelSelect: track " + std::to_string(ID) + " has no picture in levelDifficultyIcons (" +
                             std::to_string(levelDifficultyIcons.size()) + " pictures)",
                         this);
  }
  if (engine::Text* t = lapNameTMPText.get()) t->setText(currentLevelName);
  if (IsUnlocked(ID)) {
    // Only an unlocked track becomes the one to race; pressing a locked one leaves the earlier
    // choice in the store.
    Prefs::setInt(PrefKeys::kLevelID, ID);
    show(difficultySettingsUI, true);
    show(purchaseUI, false);
  } else {
    show(purchaseUI, true);
  }
  if (require(static_cast<bool>(backTrackDefaultBtn), "track back button (backTrackDefaultBtn)",
              "it does not show"))
    backTrackDefaultBtn->setActive(true);
}

void LevelSelect::BuyLevel() {
  const int track = currentSelectedLevel;
  if (track < 0 || track >= static_cast<int>(levelNames.size())) {
    engine::log::error("LevelSelect: track " + std::to_string(track) + " is not in the level list; nothing is bought",
                       this);
    return;
  }
  // Buying a track twice would only take the coins again.
  if (IsUnlocked(track)) return;
  // The price is never negative, so past the check below the wallet cannot grow or fall under
  // zero: with 1400 coins, a price of 1000 leaves 400 and a price of 1500 opens the panel. A track
  // without a listed price costs 0.
  const int price = GetLevelPrice(track);
  const int wallet = Prefs::getInt(PrefKeys::kTotalScores, 0);
  if (wallet < price) {
    if (require(static_cast<bool>(unsufficientCoinsUI), "insufficient-coins panel (unsufficientCoinsUI)",
                "a shortfall shows nothing"))
      unsufficientCoinsUI->setActive(true);
    return;
  }
  // Buying opens the track but does not choose it for the race; SelectLevel does that when the
  // track is pressed again.
  Prefs::setInt(PrefKeys::levelUnlocked(track), PrefKeys::kYes);
  Prefs::setInt(PrefKeys::kTotalScores, wallet - price);
  const auto i = static_cast<std::size_t>(track);
  // Only the bought track's lock and price are touched, so no full redraw is needed; either list
  // may be too short to hold it.
  if (i < levelLocks.size())
    if (engine::GameObject* lock = levelLocks[i].get()) lock->setActive(false);
  if (i < CoinTextLevelPriceText.size())
    if (engine::Text* t = CoinTextLevelPriceText[i].get()) t->setText("");
  RefreshTotalScoresText();
  if (require(static_cast<bool>(purchaseUI), "purchase panel (purchaseUI)", "it stays as it is"))
    purchaseUI->setActive(false);
}

void LevelSelect::ConfirmDifficultySelection() {
  Set_Difficulty();
  // Switches off the object this component sits on; the method still runs on and changes the other
  // panels.
  gameObject().setActive(false);
  show(backgroundUI, false);
  show(difficultySettingsUI, false);
  show(carSelectUI, true);
  show(purchaseUI, false);
}

void LevelSelect::Set_Difficulty() {
  if (engine::Dropdown* d = difficultyLevel.get()) Prefs::setInt(PrefKeys::kDifficultyLevel, d->value());
}

// Race options.

void LevelSelect::Set_LapCount(float value) { Set_LapCount(sliderCount(value, MinLapCount, MaxLapCount)); }

// Both the slider and the plus and minus buttons end here, so this clamp alone limits what is
// stored. At 8 laps, plus asks for 9 and 8 is saved again.
void LevelSelect::Set_LapCount(int value) {
  Prefs::setInt(LapCountKey, std::clamp(value, MinLapCount, MaxLapCount));
  Prefs::flush();
  RefreshRaceSettingsUI();
}

void LevelSelect::Increase_LapCount() { Set_LapCount(GetLapCount() + 1); }
void LevelSelect::Decrease_LapCount() { Set_LapCount(GetLapCount() - 1); }

void LevelSelect::Set_OpponentCount(float value) {
  Set_OpponentCount(sliderCount(value, MinOpponentCount, MaxOpponentCount));
}

void LevelSelect::Set_OpponentCount(int value) {
  Prefs::setInt(OpponentCountKey, std::clamp(value, MinOpponentCount, MaxOpponentCount));
  Prefs::flush();
  RefreshRaceSettingsUI();
}

void LevelSelect::Increase_OpponentCount() { Set_OpponentCount(GetOpponentCount() + 1); }
void LevelSelect::Decrease_OpponentCount() { Set_OpponentCount(GetOpponentCount() - 1); }

void LevelSelect::WatchAdForCoins() {
  engine::Ref<LevelSelect> self(this);
  AdsAdapter::showRewardedVideo(
      [self] {
        // The coins are credited before the menu is looked up, so the player gets them even if the
        // level select has gone while the video ran. Only the panel changes below need the
        // component.
        MainUtility::AddCoins(kRewardedCoins);
        LevelSelect* s = self.get();
        if (!s) return;
        s->RefreshTotalScoresText();
        show(s->unsufficientCoinsUI, false);
        if (s->require(static_cast<bool>(s->purchaseUI), "purchase panel (purchaseUI)", "it stays as it is"))
          s->purchaseUI->setActive(false);
      },
      nullptr);
}

}  // namespace game
