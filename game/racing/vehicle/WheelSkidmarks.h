#pragma once
// Tyre marks of one wheel collider: every physics step, while the car's race
// has started, a wheel sliding sideways on ground tagged "Road" adds a
// section to the scene's Skidmarks_Manager and turns on the car's asphalt
// skid sound and wheel smoke; anything else ends its streak. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class WheelCollider;
struct WheelHit;
}  // namespace engine

namespace Tervane {
class EasyCarAudio;
}

namespace game {

class Skidmarks_Manager;

class WheelSkidmarks : public engine::Component {
 public:
  int wheelID = 0;              // index in the car's wheel-collider list
  float startSlipValue = 0.4f;  // sideways slip above which the wheel marks
  engine::Ref<Skidmarks_Manager> skidmarksMananger;  // none: no marks
  int lastSkidmark = -1;        // counter of this wheel's last section; -1: no open streak
  engine::Ref<engine::WheelCollider> wheel_col;
  bool inRoad = false;          // the contact is tagged "Road"
  engine::Ref<engine::GameObject> carRigid;  // the car's root (its body gives the velocity)
  engine::Ref<Tervane::EasyCarAudio> carAudio;

  // The car's asphalt skid sound and every wheel smoke, on or off.
  void Play_Skid_Sound();
  void Stop_Skid_Sound();

  // One physics step's look at the wheel's contact (a wheel in the air has
  // no collider and no slip); fixedUpdate passes the wheel's own.
  void checkContact(const engine::WheelHit& hit);

  void start() override;
  void fixedUpdate() override;
};

}  // namespace game
