/*
 * Gives a graphic its rectangle, canvas, drawn colour and hit test, adding the rectangle when one
 * is asked for and the object has none.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
  auto* r = getComponent<RectTransform>();
  if (!r) r = gameObject().addComponent<RectTransform>();
  return *r;
}

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

Color Graphic::drawColor() const {
  Color c = color_ * tint_;
  // An alpha of 0.8 after the tint and a factor of 0.5 draw at 0.4.
  c.a *= alphaFactor_;
  return c;
}

bool Graphic::raycast(Vector2 screenPoint) const {
  return RectTransformUtility::rectangleContainsScreenPoint(rectTransform(), screenPoint);
}

void Graphic::awake() { (void)rectTransform(); }

}  // namespace engine
