/*
 * Carries each setting between its widget, the saved preferences and the running scene. Handlers
 * save first and then, where the setting has a live effect, pass it to whatever Load_Settings or
 * InputSystem the scene holds; the four switches only save. The control type has several widgets,
 * so its handlers meet in one overload that saves the number and redraws all of them from the
 * store. That redraw raises a toggle event, and applyingControlTypeFromHierarchy keeps the event
 * from starting the whole round again.
 */
#include "game/garage/SettingsMenu.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/settings/Load_Settings.h"

namespace game {
namespace {

namespace Saved = engine::SavedPrefs;

// Upper limit of each control-type clamp; a further type needs this raised.
constexpr int kLastControlType = 2;

// A float as text, to seven significant digits: 100 -> "100", 0.7 -> "0.7",
// 0.49484536 -> "0.4948454".
std::string floatText(float v) {
  // Room enough for the longest results, such as "-1.234567e-38".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

void showValue(const engine::Ref<engine::Text>& label, float v) {
  if (engine::Text* t = label.get()) t->setText(floatText(v));
}

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.get()) o->setActive(on);
}

// Writes the arrows when the type is missing; the saved type in 0..2.
int savedControlType() {
  // Only the returned number is clamped: a stored 7 reads as 2 but stays 7 until someone writes
  // the type back.
  if (!Saved::hasKey(SettingsMenu::ControlTypeKey))
    Saved::setInt(SettingsMenu::ControlTypeKey, SettingsMenu::ArrowControls);
  return std::clamp(Saved::getInt(SettingsMenu::ControlTypeKey, SettingsMenu::ArrowControls), 0, kLastControlType);
}

// ASCII only, so the rule is the same in every locale.
std::string lowerAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// Searched afresh on each call and null when the scene has none, so callers must test it.
Load_Settings* sceneSettings() { return engine::findObjectOfType<Load_Settings>(); }

}  // namespace

void SettingsMenu::start() {
  if (engine::Slider* s = AccelSensibility.get()) {
    s->setValue(Saved::getFloat(PrefKeys::kAccelSensibility, 0.0f));
    // Written here too, because a slider that already holds the saved value does not run its
    // handler.
    showValue(AccelSensibilityInfo, s->value());
  }

  // A stored type outside 0..2 is mended here, not flushed.
  Saved::setInt(ControlTypeKey, savedControlType());
  // Set without its event, which would otherwise save and flush the type again just for opening
  // the screen.
  if (engine::Dropdown* d = controlType.get()) d->setValueWithoutNotify(savedControlType());
  RefreshControlTypeUI(true);

  if (engine::Dropdown* d = QualityLevel.get()) d->setValue(Saved::getInt(PrefKeys::kQualityLevel, 0));
  if (engine::Dropdown* d = MotionBlur.get()) d->setValue(Saved::getInt(PrefKeys::kMotionBlur, 0));
  if (engine::Dropdown* d = DepthOfField.get()) d->setValue(Saved::getInt(PrefKeys::kDepthOfField, 0));
  if (engine::Dropdown* d = SSR.get()) d->setValue(Saved::getInt(PrefKeys::kSSR, 0));

  if (engine::Slider* s = musicVolume.get()) s->setValue(Saved::getFloat(PrefKeys::kMusic, 0.0f));

  // Only the exact value kYes shows as on; a missing key or another number shows as off.
  const auto showSwitch = [](const engine::Ref<engine::Toggle>& toggle, std::string_view key) {
    if (engine::Toggle* t = toggle.get()) t->setIsOn(Saved::getInt(key, 0) == PrefKeys::kYes);
  };
  showSwitch(localPosition, PrefKeys::kShowLocalPosition);
  showSwitch(dynamicCamera, PrefKeys::kDynamicCamera);
  showSwitch(renderTrees, PrefKeys::kRenderTrees);
  showSwitch(fpsCounter, PrefKeys::kShowFPS);
}

// Both tab methods set all six objects, so the result does not depend on which tab was open
// before.
void SettingsMenu::Open_ControlsTab() {
  setActive(controlActiveState, true);
  setActive(controlsTab, true);
  setActive(displayInactiveState, true);
  setActive(controlInactiveState, false);
  setActive(displayActiveState, false);
  setActive(displayTab, false);
}

void SettingsMenu::Open_DisplayTab() {
  setActive(controlActiveState, false);
  setActive(controlsTab, false);
  setActive(displayInactiveState, false);
  setActive(controlInactiveState, true);
  setActive(displayActiveState, true);
  setActive(displayTab, true);
}

// The value must be saved before the last call, which hands over no number and only tells the
// input system to apply saved settings. Nothing is flushed here.
void SettingsMenu::Accelometer_Sensibility() {
  engine::Slider* s = AccelSensibility.get();
  if (!s) return;
  Saved::setFloat(PrefKeys::kAccelSensibility, s->value());
  showValue(AccelSensibilityInfo, s->value());
  ApplyRuntimeControlSettings();
}

void SettingsMenu::Music_Volume() {
  engine::Slider* s = musicVolume.get();
  if (!s) return;
  Saved::setFloat(PrefKeys::kMusic, s->value());
  showValue(musicVolumeInfo, s->value());
  if (Load_Settings* settings = sceneSettings())
    if (engine::AudioSource* music = settings->music.get()) music->setVolume(s->value());
}

void SettingsMenu::Set_ControlType() {
  if (applyingControlTypeFromHierarchy) return;
  const engine::Dropdown* d = controlType.get();
  // The argument has to be an int: a bool would choose the toggle overload instead. Without a
  // dropdown the choice is arrows.
  Set_ControlType(d ? d->value() : ArrowControls);
}

// An event for a toggle going off is ignored, so only the newly chosen one writes. The event does
// not say which toggle sent it, hence the look at the selected object.
void SettingsMenu::Set_ControlType(bool isOn) {
  if (!isOn || applyingControlTypeFromHierarchy) return;
  engine::EventSystem* events = engine::EventSystem::current();
  const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  Set_ControlType(GetControlTypeFromObject(selected, ArrowControls));
}

// The other overloads end here. A value of 7 is saved as 2 and -5 as 0. Saving precedes the two
// calls below because both work from the store. Without the guard, a toggle bound to these
// handlers would call back through RefreshControlTypeUI without end.
void SettingsMenu::Set_ControlType(int value) {
  if (applyingControlTypeFromHierarchy) return;
  Saved::setInt(ControlTypeKey, std::clamp(value, 0, kLastControlType));
  Saved::flush();
  ApplyRuntimeControlSettings();
  RefreshControlTypeUI(true);
}

void SettingsMenu::ApplyRuntimeControlSettings() {
  if (auto* controls = engine::findObjectOfType<Tervane::InputSystem>()) controls->ApplySavedControlSettings();
}

void SettingsMenu::RefreshControlTypeUI(bool invokeHierarchyEvents) {
  const int type = savedControlType();
  if (engine::Dropdown* d = controlType.get()) d->setValueWithoutNotify(type);

  // Without a controls tab the search covers this screen's own object. Inactive toggles are
  // included, so a hidden tab is already right when it opens.
  const engine::GameObject* root = controlsTab ? controlsTab.get() : &gameObject();
  engine::Toggle* lastOn = nullptr;
  for (engine::Toggle* t : root->getComponentsInChildren<engine::Toggle>(true)) {
    int named = 0;
    if (!TryGetControlTypeFromObject(&t->gameObject(), named)) continue;
    t->setIsOnWithoutNotify(named == type);
    if (named == type) lastOn = t;
  }

  // Raised after the loop, so listeners find every toggle in its final state.
  if (invokeHierarchyEvents && lastOn) {
    // Every listener of the toggle runs; this screen's own handlers return.
    applyingControlTypeFromHierarchy = true;
    lastOn->onValueChanged.invoke(true);
    // If the guard stayed set, all three Set_ControlType overloads would ignore the player from
    // then on.
    applyingControlTypeFromHierarchy = false;
  }
}

bool SettingsMenu::TryGetControlTypeFromObject(const engine::GameObject* target, int& type) {
  type = 0;
  if (!target) return false;
  const std::string name = lowerAscii(target->name());
  if (contains(name, "joystick")) {
    type = 1;
    return true;
  }
  // Tested before "arrow", so "TiltArrow" means 2; "JoystickTilt" has already returned 1.
  if (contains(name, "tilt") || contains(name, "accelerometer") || contains(name, "accel")) {
    type = 2;
    return true;
  }
  // type is still 0 here, which is also the arrows' number, so callers must use the result to tell
  // arrows from no match.
  return contains(name, "arrow");
}

int SettingsMenu::GetControlTypeFromObject(const engine::GameObject* target, int fallback) {
  int type = 0;
  return TryGetControlTypeFromObject(target, type) ? type : fallback;
}

void SettingsMenu::Select_QualityLevel() {
  const engine::Dropdown* d = QualityLevel.get();
  if (!d) return;
  // The level and the mark of a manual choice are written together, ahead of a single flush.
  Saved::setInt(PrefKeys::kQualityLevel, d->value());
  Saved::setInt(PrefKeys::kQualityManuallySelected, PrefKeys::kYes);
  Saved::flush();
  if (Load_Settings* settings = sceneSettings()) settings->Set_QualityLevel(Saved::getInt(PrefKeys::kQualityLevel, 0));
}

// The three effects differ only in key, dropdown and the Load_Settings method, which comes as a
// member pointer and is called on the scene's object. Without a dropdown the stored choice is left
// alone.
void SettingsMenu::setEffect(std::string_view key, const engine::Dropdown* dropdown,
                             void (Load_Settings::*apply)(bool)) {
  if (!dropdown) return;
  const int v = dropdown->value();
  Saved::setInt(key, v);
  if (v != 0 && v != 1) return;
  if (Load_Settings* settings = sceneSettings()) (settings->*apply)(v == 1);
}

void SettingsMenu::Set_MotionBlur() { setEffect(PrefKeys::kMotionBlur, MotionBlur.get(), &Load_Settings::Set_MotionBlur); }
void SettingsMenu::Set_DepthOfField() {
  setEffect(PrefKeys::kDepthOfField, DepthOfField.get(), &Load_Settings::Set_DepthOfField);
}
void SettingsMenu::Set_SSR() { setEffect(PrefKeys::kSSR, SSR.get(), &Load_Settings::Set_SSR); }

void SettingsMenu::Toggle_LocalPosition() { saveSwitchAtEndOfFrame(PrefKeys::kShowLocalPosition, localPosition); }
void SettingsMenu::Toggle_DynamicCamera() { saveSwitchAtEndOfFrame(PrefKeys::kDynamicCamera, dynamicCamera); }
void SettingsMenu::Toggle_RenderTrees() { saveSwitchAtEndOfFrame(PrefKeys::kRenderTrees, renderTrees); }
void SettingsMenu::Toggle_FPSCounter() { saveSwitchAtEndOfFrame(PrefKeys::kShowFPS, fpsCounter); }

// Returns at once. The toggle is read only when the frame ends, so several flips within one frame
// all save the final state.
void SettingsMenu::saveSwitchAtEndOfFrame(std::string_view key, const engine::Ref<engine::Toggle>& toggle) {
  startSequence(saveSwitch(key, toggle));
}

// The key views one of the static key names, so it outlives the wait.
engine::Sequence SettingsMenu::saveSwitch(std::string_view key, engine::Ref<engine::Toggle> toggle) {
  // The toggle reference is a by-value parameter because the sequence outlives the call that
  // started it; a C++ reference could dangle after this wait.
  co_await engine::WaitForEndOfFrame{};
  // Removal takes effect after the end-of-frame waits: a screen removed in
  // this frame saves nothing either.
  if (gameObject().destroying()) co_return;
  // A toggle that is unset or gone by now is saved as off.
  const engine::Toggle* t = toggle.get();
  Saved::setInt(key, t && t->isOn() ? PrefKeys::kYes : 0);
}

}  // namespace game
