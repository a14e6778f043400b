#pragma once
// The in-race pause panel. Opening it (once the race has started) stops game
// time and shows the race's laps, opponents and track, the control-type
// choice, the tilt sensitivity and the music volume. Its three exits, resume,
// restart and back to the garage, each go through an interstitial of the ads
// facade and do their work in the ad's close action, which runs at once when
// no ad is shown. Main thread.
//
// The panel's widgets are scene content: the dropdowns whose names hold
// "control" and the toggles named ArrowToggleName, JoystickToggleName and
// TiltToggleName below the panel show the saved control type.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Tervane {
class InputSystem;
}

namespace game {

class Pause_Menu : public engine::Component {
 public:
  static constexpr std::string_view ControlTypeKey = "ControlType";
  static constexpr int ArrowControls = 0;
  static constexpr std::string_view ArrowToggleName = "Toggle_Arrow";
  static constexpr std::string_view JoystickToggleName = "Toggle_joystick";
  static constexpr std::string_view TiltToggleName = "Toggle_Tilt";

  engine::Ref<engine::GameObject> pauseMenu;  // the panel
  std::string GarageScene = "Garage";          // loaded by Exit
  // Set at the start signal; the panel opens only after it, and it is never
  // cleared.
  bool raceIsStarted = false;
  // Race facts; each optional.
  engine::Ref<engine::Text> lapsVal;
  engine::Ref<engine::Text> opponentsVal;
  engine::Ref<engine::Text> trackNameVal;
  engine::Ref<engine::Slider> AccelSensibility;  // tilt sensitivity
  engine::Ref<engine::Slider> musicVolume;
  // The objects of the panel's two tabs; unset entries are skipped.
  std::vector<engine::Ref<engine::GameObject>> controlsTab;
  std::vector<engine::Ref<engine::GameObject>> displayTab;
  // Its click sound and the controls the settings apply to; found at start
  // when not set.
  engine::Ref<Tervane::InputSystem> inputSystem;

  // Time scale 0, the settings shown and the panel opened, once the race has
  // started. Sound goes on.
  void Pause();
  // Interstitial; its close action gives back volume and time and hides the
  // panel.
  void Resume();
  // Mute, time back and a click, then an interstitial; its close action
  // loads the track again.
  void Restart();
  // As Restart; the close action loads GarageScene and shows the banner.
  void Exit();
  // The controls tab when open, else the display tab.
  void Open_ControlsTab(bool open);
  // Save the slider's value ("accelSensibility", flushed) and apply it.
  void Accelometer_Sensibility();
  // Save the slider's value ("Music") and set the track music's volume.
  void Music_Volume();
  // Save and apply a control type, clamped to 0..2.
  void Set_ControlType(int value);
  // The same for a control-type toggle that turned on: the type comes from
  // the selected UI object's name.
  void Set_ControlType(bool isOn);

  void onEnable() override;
  void start() override;

 private:
  void ApplyRuntimeControlSettings();
  void RefreshSettingsUI();
  void RefreshControlTypeUI(bool invokeHierarchyEvents);
  int GetControlTypeFromObject(const engine::GameObject* target) const;
  void RefreshRaceInfo();
  // The exits' first steps: mute, time back, click.
  void leaveSteps();
  void clickSound();
  // Logs the first time only.
  void warnOnce(bool& warned, const char* message);

  bool applyingControlTypeFromHierarchy = false;
  bool started_ = false;
  bool warnedNoPanel_ = false;
  bool warnedNoAccelSlider_ = false;
  bool warnedNoMusicSlider_ = false;
};

}  // namespace game
