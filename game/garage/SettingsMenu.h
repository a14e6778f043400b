#pragma once
// The settings screen: two tabs, Controls (control type, tilt sensitivity)
// and Display (music, quality level, the three effects and four switches).
// When it starts it shows the saved values through the widgets' ordinary
// setters, so a widget whose scene value differs runs its handler then. Each
// widget's change event is bound in the scene to one handler, which saves the
// value and, where it can change the running scene, applies it at once
// through the scene's Load_Settings or InputSystem. Main thread.
//
// The control-type toggles are not fields: they are the toggles under
// controlsTab whose object names name a type ("joystick"; "tilt",
// "accelerometer" or "accel"; "arrow"; any letter case).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/common/PrefKeys.h"

namespace engine {
class Dropdown;
class GameObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class Load_Settings;

class SettingsMenu : public engine::Component {
 public:
  static constexpr std::string_view ControlTypeKey = PrefKeys::kControlType;
  static constexpr int ArrowControls = 0;

  // Scene set-up; each one optional.
  engine::Ref<engine::Slider> AccelSensibility;  // "accelSensibility"
  engine::Ref<engine::Text> AccelSensibilityInfo;
  engine::Ref<engine::Slider> musicVolume;  // "Music"
  engine::Ref<engine::Text> musicVolumeInfo;
  engine::Ref<engine::Dropdown> controlType;  // 0 arrows, 1 joystick, 2 tilt
  engine::Ref<engine::Toggle> renderTrees;    // "RenderTrees"
  engine::Ref<engine::Toggle> localPosition;  // "ShowLocalPosition"
  engine::Ref<engine::Toggle> dynamicCamera;  // "Dynamic Camera"
  engine::Ref<engine::Toggle> fpsCounter;     // "Show FPS"
  engine::Ref<engine::Dropdown> QualityLevel;  // entry index = quality level
  engine::Ref<engine::Dropdown> MotionBlur;    // 0 off, 1 on
  engine::Ref<engine::Dropdown> DepthOfField;
  engine::Ref<engine::Dropdown> SSR;
  // The tab buttons' selected and unselected looks, and the tab panels.
  engine::Ref<engine::GameObject> controlActiveState;
  engine::Ref<engine::GameObject> controlInactiveState;
  engine::Ref<engine::GameObject> displayActiveState;
  engine::Ref<engine::GameObject> displayInactiveState;
  engine::Ref<engine::GameObject> controlsTab;
  engine::Ref<engine::GameObject> displayTab;
  // True only while the screen itself raises a control-type toggle's event.
  bool applyingControlTypeFromHierarchy = false;

  // Handlers, bound in the scene.
  void Open_ControlsTab();
  void Open_DisplayTab();
  void Accelometer_Sensibility();
  void Music_Volume();
  // The control-type dropdown's choice.
  void Set_ControlType();
  // A control-type toggle turned on: the type named by the selected UI
  // object (arrows when it names none).
  void Set_ControlType(bool isOn);
  // Saves the level and that the player chose it, flushes, applies it.
  void Select_QualityLevel();
  // Save the index; 0 switches the effect off, 1 on, others leave it.
  void Set_MotionBlur();
  void Set_DepthOfField();
  void Set_SSR();
  // Saved at the end of the frame, 3 on and 0 off; not saved when the screen
  // is hidden or removed before then.
  void Toggle_LocalPosition();
  void Toggle_DynamicCamera();
  void Toggle_RenderTrees();
  void Toggle_FPSCounter();

  // Saves the type clamped to 0..2, flushes, re-applies the controls and
  // shows the type on the widgets.
  void Set_ControlType(int value);
  void ApplyRuntimeControlSettings();
  // Shows the saved type on the dropdown and the toggles without their
  // events; with invokeHierarchyEvents it then raises the event of the
  // toggle now on (the last in hierarchy order), with the guard set.
  void RefreshControlTypeUI(bool invokeHierarchyEvents);
  // The type a name names: "joystick" 1, then "tilt", "accelerometer" or
  // "accel" 2, then "arrow" 0; false (and 0) for none or no target.
  static bool TryGetControlTypeFromObject(const engine::GameObject* target, int& controlType);
  static int GetControlTypeFromObject(const engine::GameObject* target, int fallback);

  void start() override;

 private:
  void saveSwitchAtEndOfFrame(std::string_view key, const engine::Ref<engine::Toggle>& toggle);
  engine::Sequence saveSwitch(std::string_view key, engine::Ref<engine::Toggle> toggle);
  void setEffect(std::string_view key, const engine::Dropdown* dropdown, void (Load_Settings::*apply)(bool));
};

}  // namespace game
