#pragma once
// Lifts a dark veil off the screen over a quarter of a second of real time
// when the scene starts, then takes it away.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace content::boot_detail {

class FadeIn : public engine::Component {
 public:
  static constexpr float kSeconds = 0.25f;

  engine::Ref<engine::Image> veil;

  void update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace content::boot_detail
