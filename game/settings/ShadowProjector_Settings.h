#pragma once
// Hides its own object when the saved "Reflection" is 2 (put it on a car's
// blob shadow). Nothing in the game writes that key, so the shadow shows.

#include "engine/core/Component.h"

namespace game {

class ShadowProjector_Settings : public engine::Component {
 public:
  static constexpr int HiddenValue = 2;

  void start() override;
};

}  // namespace game
