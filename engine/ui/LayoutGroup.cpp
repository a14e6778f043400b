/*
 * Places child rectangles in a row or column in two passes: the first measures the active children
 * and sums the run, the second pins them to the top-left corner and steps along. Measuring has to
 * finish first, because alignment depends on the length of the whole run.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::awake() {
  if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

void LayoutGroup::layoutAlong(bool vertical) {
  auto* own = getComponent<RectTransform>();
  if (!own) return;
  const Rect r = own->rect();
  std::vector<RectTransform*> items;
  for (Transform* c : transform().children())
    if (c->gameObject().activeSelf())
      if (auto* rt = c->gameObject().getComponent<RectTransform>()) items.push_back(rt);
  if (items.empty()) return;

  const float availW = r.width - padding.left - padding.right;
  const float availH = r.height - padding.top - padding.bottom;
  std::vector<Vector2> sizes;
  float run = 0;
  for (RectTransform* rt : items) {
    Vector2 s = rt->rect().size();
    if (vertical && childControlWidth) s.x = availW;
    if (!vertical && childControlHeight) s.y = availH;
    sizes.push_back(s);
    run += vertical ? s.y : s.x;
  }
  // Three items have two gaps. The empty case has returned above, which keeps size() - 1 from
  // wrapping.
  run += spacing * static_cast<float>(items.size() - 1);

  const int col = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(childAlignment) / 3;  // 0 upper, 1 middle, 2 lower
  auto alignX = [&](float w) {
    return padding.left + (col == 0 ? 0.0f : col == 1 ? (availW - w) * 0.5f : availW - w);
  };
  auto alignY = [&](float h) {  // distance from the top
    return padding.top + (row == 0 ? 0.0f : row == 1 ? (availH - h) * 0.5f : availH - h);
  };

  // With height 100, top and bottom padding 10, two children of 20 and spacing 5, the run is 45;
  // centred, it starts at 10 + (80 - 45) / 2 = 27.5, so the children sit at y -27.5 and -52.5.
  float along = vertical ? alignY(run) : alignX(run);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Vector2 s = sizes[i];
    Vector2 pos = vertical ? Vector2{alignX(s.x), -along} : Vector2{along, -alignY(s.y)};
    RectTransform* rt = items[i];
    // With both anchors on one point the size is sizeDelta itself, so a child that was stretched
    // keeps its measured size.
    rt->setAnchors({0, 1}, {0, 1});
    rt->setPivot({0, 1});
    rt->setSizeDelta(s);
    rt->setAnchoredPosition(pos);
    along += (vertical ? s.y : s.x) + spacing;
  }
}

}  // namespace engine
