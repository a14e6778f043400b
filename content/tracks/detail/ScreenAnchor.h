#pragma once
// Keeps a screen-space label over a point of the world, as the main camera
// sees it, at a size that shrinks with the distance; hidden behind the
// camera and where it would be too small to read.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace content::detail {

class ScreenAnchor : public engine::Component {
 public:
  engine::Ref<engine::Text> label;  // on a canvas, anchored at its lower-left corner
  engine::Vector3 point;            // world position of the label's middle
  float textHeight = 1.0f;          // metres the text stands in the world

  void lateUpdate() override;
};

}  // namespace content::detail
