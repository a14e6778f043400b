#pragma once
// For a car's further colliders on child objects: their contacts play the
// car's collision sound and sparks through the EasyCarAudio on the car's root
// object. No bounce and no camera shake.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tervane {

class EasyCarAudio;

class CollisionEffects : public engine::Component {
 public:
  bool sparks = true;  // effects on
  engine::Ref<EasyCarAudio> carAudio;  // found at start on the root object

  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionExit(const engine::Collision& collision) override;

 private:
  bool warned_ = false;
};

}  // namespace Tervane
