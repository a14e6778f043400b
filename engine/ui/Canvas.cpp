#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Parents first, so a child's layout sees its parent's final rectangle.
void runLayoutGroups(GameObject& g) {
  if (!g.activeInHierarchy()) return;
  for (LayoutGroup* lg : g.getComponents<LayoutGroup>())
    if (lg->enabled()) lg->setLayout();
  for (Transform* c : g.transform().children()) runLayoutGroups(c->gameObject());
}

}  // namespace

RectTransform& Canvas::rectTransform() const {
  auto* r = getComponent<RectTransform>();
  if (!r) r = gameObject().addComponent<RectTransform>();
  return *r;
}

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (w <= 0 || h <= 0) return 1.0f;
  return std::sqrt((w / kReferenceResolution.x) * (h / kReferenceResolution.y));
}

Vector2 Canvas::size() const {
  const float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform().parent();
  return !p || !p->gameObject().getComponent<RectTransform>();
}

void Canvas::awake() {
  if (gameObject().layer() == kDefaultLayer) gameObject().setLayer(kUiLayer);
  rectTransform().applyLayout();
}

void Canvas::placeOnScreen() {
  if (!isRootCanvas()) return;
  const float s = scaleFactor();
  Vector2 pivot = getComponent<RectTransform>() ? getComponent<RectTransform>()->pivot()
                                                : Vector2{0.5f, 0.5f};
  Transform& t = transform();
  const Vector3 pos(pivot.x * static_cast<float>(Screen::width()),
                    pivot.y * static_cast<float>(Screen::height()), 0.0f);
  if (!(t.position() == pos)) t.setPosition(pos);
  if (!(t.rotation() == Quaternion::identity())) t.setRotation(Quaternion::identity());
  const Vector3 scale(s, s, 1.0f);
  if (!(t.localScale() == scale)) t.setLocalScale(scale);
}

std::vector<Canvas*> Canvas::activeRootCanvases() {
  std::vector<Canvas*> out;
  if (!Engine::current()) return out;
  for (Canvas* c : findObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

void Canvas::forceUpdateCanvases() {
  if (!Engine::current()) return;
  for (Canvas* c : findObjectsOfType<Canvas>()) {
    if (!c->isRootCanvas()) continue;
    c->placeOnScreen();
    runLayoutGroups(c->gameObject());
    c->rectTransform().applyLayout();
  }
}

}  // namespace engine
