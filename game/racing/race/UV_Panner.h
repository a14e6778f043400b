#pragma once
// Scrolls the main texture of its mesh's shared material: every physics step
// while scroll is on, the offset is game time x the speeds, so every object
// drawn with that material scrolls together, a paused game holds it, and
// switching scroll back on jumps to the offset of the current time. For
// moving signs and flowing surfaces.

#include "engine/core/Component.h"

namespace game {

class UV_Panner : public engine::Component {
 public:
  float horizontalScrollSpeed = 0.25f;  // offset per second along u
  float verticalScrollSpeed = 0.25f;    // along v
  bool scroll = true;

  // Switches scrolling on or off (bound in the scene).
  void DoActivateTrigger();

  void fixedUpdate() override;

 private:
  bool warnedNoMaterial_ = false;
};

}  // namespace game
