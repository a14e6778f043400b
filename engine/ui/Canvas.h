#pragma once
// A screen-overlay canvas: the root of a UI tree, drawn over the 3D scene.
// Its rectangle is laid out on a 1280 x 720 reference scaled to the screen:
// the scale factor is the geometric mean of the width and height ratios, so
// the canvas keeps the reference size on a 1280 x 720 screen and grows or
// shrinks in both directions on others. World space of the canvas tree is
// screen pixels (origin lower-left, y up).
//
// Canvases draw in ascending sortingOrder (ties in scene order); within one
// canvas, objects draw in hierarchy order, parents before children, so later
// siblings are on top. A canvas inside another canvas's tree draws as part
// of it; switched off, it hides that part.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

class Canvas final : public Component {
 public:
  static constexpr Vector2 kReferenceResolution{1280, 720};

  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas rectangle in canvas units.
  Vector2 size() const;
  // True unless it sits inside another rectangle (then it draws as part of
  // the canvas above).
  bool isRootCanvas() const;
  RectTransform& rectTransform() const;

  // Lays out every canvas now: layout groups, then the rectangles.
  static void forceUpdateCanvases();
  // Root canvases that are active and enabled, in drawing order.
  static std::vector<Canvas*> activeRootCanvases();

  ~Canvas() override;
  void awake() override;
  void onDestroy() override;

  // Places the canvas object over the screen (done by every layout pass).
  void placeOnScreen();

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
