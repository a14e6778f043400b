#pragma once
// Clips everything below its object to its rectangle, for drawing and for
// pointer hits (the viewport of a scroll view).

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectMask : public Component {
 public:
  // The rectangle's screen bounds (pixels).
  Rect screenRect() const;
  void awake() override;
};

}  // namespace engine
