/*
 * Runs the pause panel: stops time, keeps the widgets in step with the saved settings, and leaves
 * through an ad. The preferences are the shared state: a widget's handler stores its value there
 * and then has the input system or the music take it up, and a refresh reads the values back into
 * the widgets. The exits hand their last step to the ads facade as a closure that may run later. A
 * flag shuts the control-type handlers while a toggle's listeners are invoked from here.
 */
#include "game/racing/race/Pause_Menu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdsAdapter.h"
#include "game/common/PrefKeys.h"
#include "game/common/Prefs.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/settings/Load_Settings.h"

namespace game {

namespace {

constexpr float kPreRollSeconds = 1.0f;

std::string lower(std::string s) {
  // The character is taken as unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// The race's own time scale, 1 without a race.
float raceTimeScale() {
  if (auto* race = engine::findObjectOfType<Tervane::Race_Manager>()) return race->timeScale;
  return 1.0f;
}

void setText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->setText(std::move(text));
}

void setVisible(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->setActive(on);
}

int savedControlType() { return Prefs::GetInt(Pause_Menu::ControlTypeKey, Pause_Menu::ArrowControls); }

}  // namespace

void Pause_Menu::onEnable() {
  // Until start the scene is still being put together.
  if (started_) RefreshSettingsUI();
}

void Pause_Menu::start() {
  started_ = true;
  RefreshSettingsUI();
  if (!inputSystem) inputSystem = engine::findObjectOfType<Tervane::InputSystem>();
}

void Pause_Menu::Pause() {
  if (!raceIsStarted) return;
  engine::Time::setTimeScale(0.0f);
  // Done before the panel is shown, so it opens with current values.
  RefreshSettingsUI();
  if (pauseMenu)
    pauseMenu->setActive(true);
  else
    warnOnce(warnedNoPanel_, "Pause_Menu has no panel (pauseMenu); the game is paused without it.");
}

void Pause_Menu::Resume() {
  // The menu may be gone when the ad closes, so the closure holds a Ref and tests it. Volume and
  // time are restored before that test, so the game does not stay frozen if the menu has been
  // destroyed.
  engine::Ref<Pause_Menu> self(this);
  AdsAdapter::showInterstitialWithDelayWithCloseEvent(
      [self] {
        engine::AudioListener::setVolume(1.0f);
        engine::Time::setTimeScale(raceTimeScale());
        if (!self) return;
        setVisible(self->pauseMenu, false);
        self->clickSound();
      },
      false, AdPlacement::InterstitialDefault, kPreRollSeconds);
}

void Pause_Menu::leaveSteps() {
  engine::AudioListener::setVolume(0.0f);
  engine::Time::setTimeScale(raceTimeScale());
  clickSound();
}

void Pause_Menu::Restart() {
  leaveSteps();
  // The name is read before the ad and captured by value, so the closure does not touch this menu.
  const std::string scene = engine::sceneManager().activeSceneName();
  AdsAdapter::showInterstitialWithDelayWithCloseEvent([scene] { engine::sceneManager().loadScene(scene); }, false,
                                                      AdPlacement::InterstitialDefault, kPreRollSeconds);
}

void Pause_Menu::Exit() {
  leaveSteps();
  const std::string scene = GarageScene;
  AdsAdapter::showInterstitialWithDelayWithCloseEvent(
      [scene] {
        if (!engine::sceneManager().loadScene(scene)) engine::log::error("Pause_Menu: no scene named '" + scene + "'.");
        AdsAdapter::showBanner();
      },
      false, AdPlacement::InterstitialDefault, kPreRollSeconds);
}

void Pause_Menu::Open_ControlsTab(bool open) {
  clickSound();
  // The two tabs are set to opposite states on every call, so one call is enough to switch between
  // them.
  for (const auto& g : controlsTab) setVisible(g, open);
  for (const auto& g : displayTab) setVisible(g, !open);
}

void Pause_Menu::Accelometer_Sensibility() {
  if (!AccelSensibility) {
    warnOnce(warnedNoAccelSlider_, "Pause_Menu has no tilt sensitivity slider (AccelSensibility).");
    return;
  }
  // The value is not passed to the input system directly, so it must be stored before the apply
  // call below.
  Prefs::SetFloat(PrefKeys::kAccelSensibility, AccelSensibility->value(), true);
  ApplyRuntimeControlSettings();
}

void Pause_Menu::Music_Volume() {
  if (!musicVolume) {
    warnOnce(warnedNoMusicSlider_, "Pause_Menu has no music slider (musicVolume).");
    return;
  }
  const float volume = musicVolume->value();
  // The last argument is false, so this value is stored without the flush that the tilt setting
  // asks for.
  Prefs::SetFloat(PrefKeys::kMusic, volume, false);
  if (auto* settings = engine::findObjectOfType<Load_Settings>())
    if (settings->music) settings->music->setVolume(volume);
}

void Pause_Menu::Set_ControlType(int value) {
  // RefreshControlTypeUI invokes the matching toggle's listeners, and one of them may be bound to
  // this handler. Without this return it would save and refresh again, which would invoke the
  // listeners again without end.
  if (applyingControlTypeFromHierarchy) return;
  clickSound();
  Prefs::SetInt(ControlTypeKey, std::clamp(value, 0, 2), true);
  ApplyRuntimeControlSettings();
  RefreshControlTypeUI(true);
}

void Pause_Menu::Set_ControlType(bool isOn) {
  // Choosing another toggle can also report the old one turning off; only the one that turned on
  // is handled.
  if (!isOn || applyingControlTypeFromHierarchy) return;
  clickSound();
  engine::EventSystem* events = engine::EventSystem::current();
  Set_ControlType(GetControlTypeFromObject(events ? events->currentSelectedGameObject() : nullptr));
}

// With nothing selected the saved type is returned, so the choice stays as it was. Names are
// compared in lower case: "Toggle_joystick" gives 1, "Toggle_Tilt" gives 2, and a name that
// matches no word, such as "Toggle_Arrow", gives 0.
int Pause_Menu::GetControlTypeFromObject(const engine::GameObject* target) const {
  if (!target) return savedControlType();
  const std::string name = lower(target->name());
  if (contains(name, "joystick")) return 1;
  if (contains(name, "tilt") || contains(name, "accelerometer")) return 2;
  if (contains(name, "accel")) return 2;
  return 0;
}

void Pause_Menu::ApplyRuntimeControlSettings() {
  // The scene search covers calls made while inputSystem is unset, such as before start has run.
  Tervane::InputSystem* controls = inputSystem ? inputSystem.get() : engine::findObjectOfType<Tervane::InputSystem>();
  if (controls) controls->ApplySavedControlSettings();
}

// The sliders are set without notifying, so showing a saved value does not run their save handlers
// as if the player had moved them. A value that was never saved shows as 0.
void Pause_Menu::RefreshSettingsUI() {
  RefreshRaceInfo();
  RefreshControlTypeUI(true);
  if (AccelSensibility)
    AccelSensibility->setValueWithoutNotify(Prefs::GetFloat(PrefKeys::kAccelSensibility, 0.0f));
  if (musicVolume) musicVolume->setValueWithoutNotify(Prefs::GetFloat(PrefKeys::kMusic, 0.0f));
}

void Pause_Menu::RefreshRaceInfo() {
  if (auto* race = engine::findObjectOfType<Tervane::Race_Manager>()) {
    setText(lapsVal, std::to_string(race->totalLaps));
    setText(opponentsVal, std::to_string(race->opponentCount));
  }
  setText(trackNameVal, engine::sceneManager().activeSceneName());
}

void Pause_Menu::RefreshControlTypeUI(bool invokeHierarchyEvents) {
  // Stores the default when no choice exists yet, so code that looks for the key finds one from
  // here on.
  if (!Prefs::HasKey(ControlTypeKey)) Prefs::SetInt(ControlTypeKey, ArrowControls, false);
  const int type = savedControlType();
  // Without a panel the widgets are searched for below this component's own object.
  const engine::GameObject* root = pauseMenu ? pauseMenu.get() : &gameObject();

  for (engine::Dropdown* d : root->getComponentsInChildren<engine::Dropdown>(true))
    if (contains(lower(d->gameObject().name()), "control")) d->setValueWithoutNotify(std::clamp(type, 0, 2));

  engine::Toggle* matched = nullptr;
  for (engine::Toggle* t : root->getComponentsInChildren<engine::Toggle>(true)) {
    const std::string& name = t->gameObject().name();
    // Stays -1 for toggles that are not one of the three control types, and those are left
    // untouched.
    int forType = -1;
    if (name == ArrowToggleName) forType = 0;
    if (name == JoystickToggleName) forType = 1;
    if (name == TiltToggleName) forType = 2;
    if (forType < 0) continue;
    t->setIsOnWithoutNotify(forType == type);
    if (forType == type) matched = t;
  }

  // The listeners run after the loop has set each control-type toggle, so they do not see two
  // choices on at once.
  if (invokeHierarchyEvents && matched) {
    // The scene's own listeners of the toggle run; this component's return.
    applyingControlTypeFromHierarchy = true;
    matched->onValueChanged.invoke(true);
    applyingControlTypeFromHierarchy = false;
  }
}

void Pause_Menu::clickSound() {
  if (inputSystem) inputSystem->Click_Sound();
}

// The caller passes its own flag, so each missing widget gets one warning of its own.
void Pause_Menu::warnOnce(bool& warned, const char* message) {
  if (warned) return;
  warned = true;
  engine::log::warning(message, this);
}

}  // namespace game
