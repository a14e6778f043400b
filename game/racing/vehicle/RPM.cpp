/*
 * Drives the HUD gauge from the player's car. start launches findPlayer, which fills in
 * carController after the first frame; until then update returns without touching the display.
 * After that, each update turns radialImage's fill into the needle angle, eases rpm towards the
 * car's Revs for the arc, and rewrites the speed and gear labels.
 */
#include "game/racing/vehicle/RPM.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/racing/vehicle/EasyCarController.h"

namespace game {

using engine::math::clamp;

std::string RPM::speedText(float currentSpeed, float multiplier) {
  // Kept in float so 25 mph × 1.7 stays an exact half; rint sends halves to
  // the even neighbour.
  const float shown = currentSpeed * multiplier;
  // Infinity and NaN would pass through or defeat the clamp's purpose, so they are shown as 0
  // first.
  if (!std::isfinite(shown)) return "0";
  // Bounded so the conversion to an integer stays defined.
  return std::to_string(static_cast<long long>(std::rint(clamp(shown, -1e9f, 1e9f))));
}

std::string RPM::gearText(int currentGear) { return std::to_string(currentGear + 1); }

void RPM::start() { startSequence(findPlayer()); }

engine::Sequence RPM::findPlayer() {
  // The race has spawned the cars by the end of the first frame.
  co_await engine::WaitForEndOfFrame{};
  engine::GameObject* player = engine::GameObject::findWithTag("Player");
  if (!player) {
    engine::log::warning("No car tagged Player; the gauge stays blank.", this);
    co_return;
  }
  carController = player->getComponent<Tervane::EasyCarController>();
  if (!carController) engine::log::warning("The car tagged Player has no EasyCarController; the gauge stays blank.", player);
}

void RPM::update() {
  if (!carController) return;
  // This check comes before everything else in the frame, so with a wrong image the arc, digits
  // and gear are not updated either, and the warning repeats each frame.
  if (!radialImage || radialImage->type() != engine::ImageType::Filled ||
      radialImage->fillMethod() != engine::FillMethod::Radial360) {
    engine::log::warning(kWrongImageWarning, this);
    return;
  }

  // With the default limits a fill of 0.5 gives 180 degrees, while 0.05 gives 18 and is held at
  // 30.
  const float angle = clamp(radialImage->fillAmount() * 360.0f, minAngle, maxAngle);
  if (targetObject) targetObject->setLocalRotation(engine::Quaternion::euler(0, 0, -angle));
  if (targetMovementFillImage) {
    // Maps the needle's range to 0..1: 180 degrees gives (180 - 30) / 270, about 0.56. Equal
    // limits would divide by zero, so they give 0.
    targetMovementFillImage->setFillAmount(
        minAngle == maxAngle ? 0.0f : clamp((angle - minAngle) / (maxAngle - minAngle), 0.0f, 1.0f));
  }

  // Closes part of the gap each frame, 10% at 0.02 s. The clamp makes frames of 0.2 s or longer
  // land on Revs instead of overshooting.
  rpm += (carController->Revs - rpm) * clamp(5.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
  // An rpm of 0.5 fills 0.4 of the arc; below 0.17 it rests at 0.07 and above 0.8 at 0.7.
  if (rpmSlider) rpmSlider->setFillAmount(clamp(rpm - 0.1f, 0.07f, 0.7f));
  if (speed) speed->setText(speedText(carController->currentSpeed, speedMultiplier));
  if (gear) gear->setText(gearText(carController->currentGear));
}

}  // namespace game
