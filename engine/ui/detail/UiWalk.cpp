/*
 * Visits a canvas's object tree depth-first, an object's own graphics before its children,
 * narrowing the clip at each enabled mask. Inactive objects and disabled nested canvases cut off
 * their whole subtree; isShown() decides for a single object by climbing its parents instead.
 */
#include "engine/ui/detail/UiWalk.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui_detail {

namespace {

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  Vector2 mn{std::max(a->xMin(), b.xMin()), std::max(a->yMin(), b.yMin())};
  Vector2 mx{std::min(a->xMax(), b.xMax()), std::min(a->yMax(), b.yMax())};
  // Disjoint rectangles collapse to zero size rather than a negative one: 0 to 10 with 20 to 30
  // gives 20 to 20.
  mx = {std::max(mx.x, mn.x), std::max(mx.y, mn.y)};
  return Rect::minMax(mn, mx);
}

void walk(const GameObject& g, std::optional<Rect> clip, const WalkVisitor& v, bool isRoot) {
  if (!g.activeInHierarchy()) return;
  // The root canvas's own enabled state isn't tested here; choosing the root is left to the
  // caller.
  if (!isRoot)
    if (const Canvas* c = g.getComponent<Canvas>(); c && !c->enabled()) return;
  const RectMask* mask = nullptr;
  if (auto* m = g.getComponent<RectMask>(); m && m->enabled()) mask = m;
  // Painted before the mask is entered: a mask clips its descendants, not graphics on its own
  // object.
  for (const auto& c : g.components())
    if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->isActiveAndEnabled()) v.graphic(*gr, clip);
  if (mask) {
    clip = intersect(clip, mask->screenRect());
    if (v.enterMask) v.enterMask(*mask, *clip);
  }
  for (Transform* child : g.transform().children()) walk(child->gameObject(), clip, v, false);
  if (mask && v.leaveMask) v.leaveMask(*mask);
}

}  // namespace

void walkCanvas(const Canvas& canvas, const WalkVisitor& visitor) {
  walk(canvas.gameObject(), std::nullopt, visitor, true);
}

bool isShown(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().getComponent<Canvas>(); c && !c->enabled()) return false;
  return true;
}

}  // namespace engine::ui_detail
