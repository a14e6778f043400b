/*
 * Resolves anchors, pivot, offset and size delta against the parent's rectangle. Sizes are not
 * stored: rect() works them out at each call by asking up the chain of parents. Positions are
 * stored in the Transform, so a changed anchor, pivot, offset or size delta runs applyLayout to
 * rewrite them here and below.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::setAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  applyLayout();
}

void RectTransform::setAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  applyLayout();
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  applyLayout();
}

void RectTransform::setPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  applyLayout();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  applyLayout();
}

void RectTransform::setSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  applyLayout();
}

// Writes the fields directly, so the subtree is laid out once rather than after each value.
void RectTransform::stretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  applyLayout();
}

// Looks at the direct parent alone. Below a plain object the result is null, and the rectangle is
// then laid out as if it had no parent.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
  // The walk goes on to the root and later finds replace earlier ones, so the topmost of nested
  // canvases wins.
  return found;
}

// In a parent 200 wide, anchors 0 and 1 with a size delta of -20 give a width of 180; with the
// pivot at 0.5, x runs from -90 to 90. Without a parent rectangle the anchors add nothing and the
// size is sizeDelta, unless the object has a canvas, whose size then counts.
Rect RectTransform::rect() const {
  Vector2 size;
  RectTransform* parent = parentRect();
  const Canvas* screen = parent ? nullptr : getComponent<Canvas>();
  if (screen) {
    size = screen->size();
  } else {
    Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
    size = Vector2::scale(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::localCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  auto c = localCorners();
  for (auto& p : c) p = transform().transformPoint(p);
  return c;
}

Quaternion RectTransform::localRotation() const { return transform().localRotation(); }

void RectTransform::setLocalRotation(const Quaternion& q) { transform().setLocalRotation(q); }

void RectTransform::applySelf() {
  RectTransform* parent = parentRect();
  if (!parent)
    if (Canvas* screen = getComponent<Canvas>()) {
      // A canvas without a parent rectangle places itself; its anchors and anchoredPosition are
      // not used.
      screen->placeOnScreen();
      return;
    }
  Vector2 pos = anchoredPosition_;
  if (parent) {
    Rect pr = parent->rect();
    Vector2 spanMin = pr.min() + Vector2::scale(anchorMin_, pr.size());
    Vector2 spanMax = pr.min() + Vector2::scale(anchorMax_, pr.size());
    // The result is in the parent's local space, whose origin is the parent's pivot. A parent 200
    // wide with pivot 0.5 spans -100 to 100; anchors 0 and 1 with an own pivot of 0.25 give -50,
    // plus the offset.
    pos = spanMin + Vector2::scale(spanMax - spanMin, pivot_) + anchoredPosition_;
  }
  Vector3 lp = transform().localPosition();
  if (lp.x != pos.x || lp.y != pos.y) transform().setLocalPosition({pos.x, pos.y, lp.z});
}

void RectTransform::applyLayout() {
  applySelf();
  for (Transform* c : transform().children()) {
    if (RectTransform* r = c->gameObject().getComponent<RectTransform>()) {
      r->applyLayout();
    } else {
      // Rectangles further down still follow their own parents.
      for (Transform* g : c->children())
        if (RectTransform* rg = g->gameObject().getComponent<RectTransform>()) rg->applyLayout();
    }
  }
}

void RectTransform::awake() { applyLayout(); }

GameObject* createUiObject(std::string name, Transform* parent) {
  GameObject* g = GameObject::create(std::move(name));
  g->setLayer(kUiLayer);
  if (parent) g->transform().setParent(parent, false);
  // The parent is set before this, so the layout applied in awake can resolve the anchors against
  // it.
  g->addComponent<RectTransform>();
  return g;
}

}  // namespace engine
