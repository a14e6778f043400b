#pragma once
// On a screen's root: each time the screen is shown, everything drawn under
// it fades in over a quarter of a second of real time (so it also fades in
// while the game is paused). A toggle's checkmark fades in only when it is
// on.

#include "engine/core/Component.h"

namespace content::widgets {

class FadeIn : public engine::Component {
 public:
  static constexpr float kSeconds = 0.25f;

  void onEnable() override;
  void lateUpdate() override;

 private:
  void apply(float alpha);
  float elapsed_ = kSeconds;
};

}  // namespace content::widgets
