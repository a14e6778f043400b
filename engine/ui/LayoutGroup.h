#pragma once
// Rows and columns: a layout group places its active children one after
// another inside its rectangle, keeping each child's size along the flow.
// Children get their anchors and pivot at the top-left corner and are
// positioned from the padding; childAlignment places the whole run. With childControlWidth
// (vertical) or childControlHeight (horizontal) they also fill the cross
// direction. Layout runs in every layout pass and in forceUpdateCanvases.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0;                                   // canvas units
  TextAnchor childAlignment = TextAnchor::UpperLeft;   // where the run sits
  bool childControlWidth = false;
  bool childControlHeight = false;

  // Positions the children now.
  virtual void setLayout() = 0;
  void awake() override;

 protected:
  void layoutAlong(bool vertical);
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  void setLayout() override { layoutAlong(true); }
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  void setLayout() override { layoutAlong(false); }
};

}  // namespace engine
