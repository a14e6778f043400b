#pragma once
// Scripted test driver of the proving ground: takes every car of the car
// list in turn down the straight and adds its figures to the run report
// under "driveTest", then asks the program to quit. Each car: from rest at
// full throttle to 60 mph (the 0-60 time), full brakes to a standstill (the
// braking distance from 60 mph), then from rest at full throttle until the
// speed stops rising (the top speed); then 0-60 again from a fresh start
// with the launch of a race start, and once more with a full meter of the
// scene's nitro. Added by the scene only when the command line holds
// kDriveTestFlag. "complete" turns true once every car has run; the whole
// list takes about 300 s of game time.

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace Tervane {
class EasyCarController;
}
namespace game {
class Shake_Utility;
}

namespace content {

inline constexpr const char* kDriveTestFlag = "--drive-test";

class ProvingGroundDriveTest : public engine::Component {
 public:
  engine::Ref<game::Shake_Utility> shake;  // handed to each car's audio

  void start() override;
  void update() override;

 private:
  engine::Sequence run();
  engine::Sequence toSixty();
  engine::Sequence freshCar(int index);
  bool boost();
  void placeCar(int index);
  float speed() const;  // mph, 0 without a car
  static void publish(const nlohmann::json& cars, bool complete);

  engine::Ref<Tervane::EasyCarController> car_;
  float throttle_ = 0;
  float zeroToSixty_ = -1;  // s, of the last toSixty run
};

}  // namespace content
