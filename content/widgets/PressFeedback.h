#pragma once
// On a button: while it is held the object (with its caption and shadow)
// shrinks a little, so a press shows even where the tint is hard to see.

#include "engine/core/Component.h"

namespace content::widgets {

class PressFeedback : public engine::Component {
 public:
  static constexpr float kPressedScale = 0.97f;

  void lateUpdate() override;
  void onDisable() override;
};

}  // namespace content::widgets
