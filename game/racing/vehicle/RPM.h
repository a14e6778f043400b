#pragma once
// The race HUD's gauge for the player's car: a needle, a rev arc (a radially
// filled image), the speed digits and the gear number. It finds the car
// tagged "Player" at the end of the scene's first frame and follows it every
// frame after; until then it shows what the scene set.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tervane {
class EasyCarController;
}

namespace game {

class RPM : public engine::Component {
 public:
  static constexpr const char* kWrongImageWarning =
      "Image must be of type 'Filled' with 'Radial 360' fill method.";

  engine::Ref<engine::Image> rpmSlider;  // the rev arc
  engine::Ref<engine::Text> speed;       // the speed digits
  engine::Ref<engine::Text> gear;        // the gear number
  // From the car's currentSpeed (mph) to the shown number.
  float speedMultiplier = 1.7f;
  // Its fill turns the needle; must be Filled with the Radial360 method.
  engine::Ref<engine::Image> radialImage;
  engine::Ref<engine::Image> targetMovementFillImage;  // optional; follows the needle
  engine::Ref<engine::RectTransform> targetObject;     // the needle
  float minAngle = 30;                                 // degrees
  float maxAngle = 300;                                // degrees
  engine::Ref<Tervane::EasyCarController> carController;
  float rpm = 0;  // the car's Revs, smoothed

  // What the labels show for a speed (mph) and a 0-based gear.
  static std::string speedText(float currentSpeed, float multiplier);
  static std::string gearText(int currentGear);

  void start() override;
  void update() override;

 private:
  engine::Sequence findPlayer();
};

}  // namespace game
