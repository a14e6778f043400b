#pragma once
// Sets the global shader colour "_ImposterColor" that the scene's shaders
// read: to color at start, and again in the frame after apply is set.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace game {

inline constexpr const char* kImposterColorName = "_ImposterColor";

class Imposter_Exposure : public engine::Component {
 public:
  engine::Color color{1, 1, 1, 1};
  bool apply = false;  // apply color in the next frame

  // Sets the global colour at once; color is left as it is. For scene bindings.
  void Apply_Imposter_Exposure(const engine::Color& c);

  void start() override;
  void update() override;
};

}  // namespace game
