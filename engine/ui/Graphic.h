#pragma once
// Base of everything a canvas draws (image, text, minimap). A graphic with
// raycastTarget on catches pointers inside its rectangle; what it catches goes
// to the handlers of its object or, failing those, of its parents.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class RectTransform;
class UiPainter;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform& rectTransform() const;
  Canvas* canvas() const;

  // Transition colour from a selectable (multiplied into the colour).
  Color tint() const { return tint_; }
  void setTint(const Color& c) { tint_ = c; }
  // Extra alpha factor (a toggle's checkmark fades with it).
  float alphaFactor() const { return alphaFactor_; }
  void setAlphaFactor(float a) { alphaFactor_ = a; }
  // The colour that is drawn: colour × tint, alpha × alphaFactor.
  Color drawColor() const;

  // Whether a screen point hits this graphic (inside its rectangle).
  virtual bool raycast(Vector2 screenPoint) const;
  // Draws the graphic; the canvas walk calls it in drawing order.
  virtual void paint(UiPainter& painter) const = 0;

  // Adds a rectangle to the object when it has none.
  void awake() override;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  float alphaFactor_ = 1.0f;
  bool raycastTarget_ = true;
};

}  // namespace engine
