#pragma once
// The player's nitro, one per race scene: reads the nitro key (keyboard mode)
// or the on-screen nitro buttons (mobile mode), drains the meter of the
// car's Nitro_Feature while the boost is held and refills it while not,
// shows the meter as filled images and makes the player's car lighter,
// loud and flaming while boosting (its nitro_Mode on). It finds the car
// tagged "Player" after the scene's first frame and does nothing before the
// car is known and the race has started. Frame time is scaled game time.

#include <functional>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

namespace engine {
class Rigidbody;
}

namespace Tervane {
class EasyCarController;
class InputSystem;
}  // namespace Tervane

namespace game {

class Nitro_Feature;

class Nitro : public engine::Component {
 public:
  static constexpr const char* kSharedGraphicWarning =
      "The mobile nitro fill image and nitro button graphic should be different objects.";

  engine::Ref<engine::Image> nitroSliderMobile;  // meter of the mobile HUD (optional)
  engine::Ref<engine::Image> nitroSliderPC;      // meter of the keyboard HUD (optional)
  // The on-screen nitro buttons; entries may be empty.
  std::vector<engine::Ref<engine::Button>> nitroButtonsMobile;
  engine::Ref<engine::GameObject> mobileUI;
  engine::Ref<engine::GameObject> PcUI;
  engine::Ref<engine::Rigidbody> carRigidbody;
  engine::Ref<Tervane::EasyCarController> carController;
  engine::Ref<Nitro_Feature> nitroController;
  engine::Ref<Tervane::InputSystem> inputSystem;
  bool nitroState = false;  // the boost is requested
  bool PC_Mode = false;     // the key decides; button events are ignored
  float mass = 0;           // kg, the car's normal mass, taken when it is found
  // Only compared, never followed.
  std::set<const engine::Button*> pressedMobileNitroButtons;

  // For buttons bound in the scene; ignored in keyboard mode.
  void Apply_Nitro();
  void Release_Nitro();
  // Car and meter known, race started and meter above 0.
  bool CanApplyNitro() const;
  void SetMobileNitroButtonPressed(const engine::Button* nitroButton, bool isPressed);
  void RegisterMobileNitroButtons();
  static void AddMobileButtonTrigger(engine::EventTrigger& eventTrigger, engine::EventTriggerType eventType,
                                     std::function<void()> callback);

  void start() override;
  void update() override;

 private:
  engine::Sequence startUp();
  engine::Sequence findCar();
  bool raceStarted() const;
  void boostOff();
  void setMass(float kg);
};

}  // namespace game
