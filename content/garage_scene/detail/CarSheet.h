#pragma once
// The shown car's name and figures beside the carousel: whenever the
// garage's car changes it writes the name, the drive, and the top speed,
// engine torque and mass as numbers and as bars against the list's best.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {
class CarSelect;
}

namespace content::detail {

class CarSheet : public engine::Component {
 public:
  engine::Ref<game::CarSelect> garage;
  engine::Ref<engine::Text> carName;
  engine::Ref<engine::Text> drive;
  // Top speed, torque, mass.
  engine::Ref<engine::Text> values[3];
  engine::Ref<engine::Image> bars[3];

  void lateUpdate() override;

 private:
  void show(int car);
  int shown_ = -1;
};

}  // namespace content::detail
