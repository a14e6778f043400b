/*
 * Prepares the main menu and serves its buttons. awake publishes the component through the static
 * instance, resets engine-wide settings, fills or repairs the saved preferences, and only then
 * draws the name and coins from them. The name screen's button leads to SavePlayerName, which
 * stores the name so that later starts skip the screen. Coins can be added from outside through
 * the static AddCoins, which also redraws the label when a menu exists.
 */
#include "game/garage/MainUtility.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8Text.h"
#include "engine/input/Input.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/Wallet.h"
#include "game/settings/Load_Settings.h"

namespace game {
namespace {

namespace Prefs = engine::SavedPrefs;

constexpr std::string_view kNameScreenObject = "nameScreen";

bool isBlank(std::string_view s) { return s.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos; }

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\n\v\f\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\n\v\f\r");
  // Both ends are inclusive, hence the +1: for " a b ", first is 1 and last is 3, so 3 characters
  // remain and the inner space is kept.
  return std::string(s.substr(first, last - first + 1));
}

void setShown(engine::GameObject* target, bool shown, const char* operation) {
  if (!target) {
    engine::log::warning(std::string("MainUtility: ") + operation + " has no target object");
    return;
  }
  target->setActive(shown);
}

}  // namespace

engine::Ref<MainUtility> MainUtility::instance;

// Works without a menu: the wallet is changed first, and instance is used only to redraw the
// label.
int MainUtility::AddCoins(int amount) {
  const int newTotal = Wallet::AddCoins(amount);
  if (MainUtility* menu = instance.get()) menu->RefreshTotalScoresText();
  return newTotal;
}

void MainUtility::awake() {
  instance = this;
  // Volume and time scale belong to the engine, not to this object, so they are set here and not
  // assumed to be normal.
  engine::AudioListener::setVolume(1.0f);
  engine::Time::setTimeScale(1.0f);

  Prefs::setInt(PrefKeys::kTargetFPS, targetFPS);
  engine::Application::setTargetFrameRate(targetFPS);

  showingNameScreen = Prefs::getInt(PlayerNameEnteredKey) != PrefKeys::kYes;
  // The profile must be written before the fixes below, as it would overwrite their results. It
  // also brings the name screen back, even if the store says a name was entered.
  if (Prefs::getInt(PrefKeys::kFirstRun) != PrefKeys::kYes) {
    showingNameScreen = true;
    FirstRunProfile::write(startingScore);
  }
  FirstRunProfile::ensureControlTypeDefault();
  EnsureFirstPlayableCarSelected();
  EnsureMotionBlurDefaultOff();
  ApplyRecommendedQualityIfNotManuallySelected();

  EnsurePlayerNameDefaults();
  // Needs the stored name that EnsurePlayerNameDefaults has just made sure of, since the input
  // field is filled from it.
  SetupNameScreen();
  RefreshTotalScoresText();
}

void MainUtility::update() {
  if (!engine::Input::getKeyDown(engine::KeyCode::Escape)) return;
  engine::GameObject* menu = exitMenu.get();
  if (!menu) {
    // Reported once per component, not at each press of Escape.
    if (!missingExitMenuLogged_) {
      engine::log::error("MainUtility: no exit menu is set; Escape does nothing", this);
      missingExitMenuLogged_ = true;
    }
    return;
  }
  menu->setActive(!menu->activeSelf());
}

void MainUtility::EnsureFirstPlayableCarSelected() { FirstRunProfile::ensureFirstPlayableCarSelected(); }
void MainUtility::EnsureMotionBlurDefaultOff() { FirstRunProfile::ensureMotionBlurDefaultOff(); }
void MainUtility::ApplyRecommendedQualityIfNotManuallySelected() {
  FirstRunProfile::applyRecommendedQualityIfNotManuallySelected();
}

void MainUtility::EnsurePlayerNameDefaults() {
  // GetEnteredPlayerName falls back on this field, so a blank one is replaced before anything
  // reads it.
  if (isBlank(defaultPlayerName)) defaultPlayerName = std::string(DefaultPlayerName);
  if (!Prefs::hasKey(PlayerNameKey)) Prefs::setString(PlayerNameKey, defaultPlayerName);
  ShowPlayerName(Prefs::getString(PlayerNameKey, defaultPlayerName));
}

void MainUtility::SetupNameScreen() {
  // A screen set in the scene wins; the search by name runs only without one. If neither gives a
  // screen, the menu goes on without asking for a name.
  if (!nameScreen) nameScreen = FindSceneObjectByName(kNameScreenObject);
  engine::GameObject* screen = nameScreen.get();
  if (!screen) return;
  if (!playerNameInput) playerNameInput = screen->getComponentInChildren<engine::InputField>(true);
  if (engine::InputField* input = playerNameInput.get())
    input->setText(Prefs::getString(PlayerNameKey, defaultPlayerName));
  if (auto* button = screen->getComponentInChildren<engine::Button>(true)) {
    engine::Ref<MainUtility> self(this);
    button->onClick.addListener([self] {
      if (MainUtility* menu = self.get()) menu->SavePlayerName();
    });
  }
  // The field and button are wired up even when the screen is to be hidden, so it works if
  // something shows it later.
  screen->setActive(showingNameScreen);
}

void MainUtility::RefreshTotalScoresText() {
  engine::Text* label = CoinTextTotalScores.get();
  if (!label) return;
  label->setText(Load_Settings::FormatCoinText(Prefs::getInt(TotalScoresKey, 0)));
}

// A missing field and a field of spaces both give the default name, so saving does not depend on
// the player typing anything.
std::string MainUtility::GetEnteredPlayerName() const {
  const engine::InputField* input = playerNameInput.get();
  if (!input || isBlank(input->text())) return trimmed(defaultPlayerName);
  return trimmed(input->text());
}

// Changes the label only; the stored name keeps its full length. The text is cleaned before it is
// cut, so the limit counts the characters that remain.
void MainUtility::ShowPlayerName(const std::string& name) {
  if (engine::Text* label = playerNameDisplay.get()) {
    // A store written elsewhere may hold any text; the label shows what the
    // name field would take.
    label->setText(engine::utf8::leadingChars(engine::utf8::cleaned(name), PlayerNameCharacterLimit));
    return;
  }
  if (!missingNameDisplayLogged_) {
    engine::log::error("MainUtility: no player name label is set", this);
    missingNameDisplayLogged_ = true;
  }
}

void MainUtility::SavePlayerName() {
  const std::string name = GetEnteredPlayerName();
  Prefs::setString(PlayerNameKey, name);
  // awake reads this mark to decide whether to show the name screen, so accepting the default name
  // also counts as having entered one.
  Prefs::setInt(PlayerNameEnteredKey, PrefKeys::kYes);
  Prefs::flush();
  ShowPlayerName(name);
  if (engine::GameObject* screen = nameScreen.get()) screen->setActive(false);
}

engine::GameObject* MainUtility::FindSceneObjectByName(std::string_view name) {
  engine::Engine* eng = engine::Engine::current();
  if (!eng) return nullptr;
  engine::GameObject* found = nullptr;
  // The active scene is searched first, so its object wins over one of the same name in the
  // persistent scene. Objects being destroyed are passed over.
  for (engine::Scene* scene : {&eng->activeScene(), &eng->persistentScene()}) {
    for (engine::GameObject* root : scene->roots()) {
      root->visit(true, [&](const engine::GameObject& g) {
        if (g.name() != name || g.destroying()) return false;
        found = const_cast<engine::GameObject*>(&g);
        return true;
      });
      if (found) return found;
    }
  }
  return nullptr;
}

void MainUtility::Exit() { engine::Application::quit(); }
void MainUtility::SetTrue(engine::GameObject* target) { setShown(target, true, "SetTrue"); }
void MainUtility::SetFalse(engine::GameObject* target) { setShown(target, false, "SetFalse"); }
void MainUtility::ToggleObject(engine::GameObject* target) {
  if (!target) {
    // Called only for its warning: with no target, setShown logs the operation's name and returns.
    setShown(target, false, "ToggleObject");
    return;
  }
  target->setActive(!target->activeSelf());
}

void MainUtility::LoadLevel(const std::string& name) {
  // The panel goes up before the load is requested, so it can cover the wait while the scene loads
  // in the background.
  if (engine::GameObject* panel = Loading.get()) panel->setActive(true);
  engine::sceneManager().loadSceneAsync(name);
}

void MainUtility::OpenURL(const std::string& val) { engine::Application::openURL(val); }

void MainUtility::Click_Sound() {
  engine::AudioSource* source = clickSound.get();
  if (!source) return;
  source->playOneShot(source->clip());
}

}  // namespace game
