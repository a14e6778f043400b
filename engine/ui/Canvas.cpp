#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/CanvasList.h"

namespace engine {

namespace ui_detail {

namespace {

struct CanvasRegistry {
  std::vector<Canvas*> items;    // woken and not destroyed, in no order
  std::vector<Canvas*> ordered;  // items in scene order
  std::vector<Canvas*> shown;    // ordered, on active objects
  std::uint64_t orderedAt = 0;   // hierarchy version of the order
  bool dirty = true;
};

CanvasRegistry& registry() { return engineState<CanvasRegistry>(); }

// Where an object stands in a depth-first walk of the scenes: the scene
// (active first), then the sibling index at every level from the root down.
// Null for an object in neither scene.
bool pathOf(const GameObject& g, std::vector<int>& path) {
  Engine* e = Engine::current();
  path.clear();
  for (const Transform* t = &g.transform(); t; t = t->parent()) path.push_back(t->siblingIndex());
  if (!e || !g.scene()) return false;
  if (g.scene() == &e->activeScene())
    path.push_back(0);
  else if (g.scene() == &e->persistentScene())
    path.push_back(1);
  else
    return false;
  std::reverse(path.begin(), path.end());
  return true;
}

int componentIndex(const Canvas* c) {
  const auto& list = c->gameObject().components();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == c) return static_cast<int>(i);
  return 0;
}

void reorder(CanvasRegistry& r) {
  struct Keyed {
    Canvas* canvas;
    std::vector<int> path;
    int component;
  };
  std::vector<Keyed> keyed;
  for (Canvas* c : r.items) {
    Keyed k{c, {}, componentIndex(c)};
    if (pathOf(c->gameObject(), k.path)) keyed.push_back(std::move(k));
  }
  // An ancestor's path is a prefix of its descendants': it comes first, and
  // all components of one object before anything below it.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.path != b.path) return a.path < b.path;
    return a.component < b.component;
  });
  r.ordered.clear();
  for (const Keyed& k : keyed) r.ordered.push_back(k.canvas);
  r.orderedAt = Transform::hierarchyVersion();
  r.dirty = false;
}

}  // namespace

void addCanvas(Canvas* canvas) {
  CanvasRegistry& r = registry();
  if (std::find(r.items.begin(), r.items.end(), canvas) != r.items.end()) return;
  r.items.push_back(canvas);
  r.dirty = true;
}

void removeCanvas(Canvas* canvas) {
  CanvasRegistry& r = registry();
  if (std::erase(r.items, canvas) == 0) return;
  std::erase(r.ordered, canvas);
  std::erase(r.shown, canvas);
  r.dirty = true;
}

const std::vector<Canvas*>& canvasesInSceneOrder() {
  CanvasRegistry& r = registry();
  if (r.dirty || r.orderedAt != Transform::hierarchyVersion()) reorder(r);
  r.shown.clear();
  for (Canvas* c : r.ordered)
    if (c->alive() && c->gameObject().alive() && c->gameObject().activeInHierarchy()) r.shown.push_back(c);
  return r.shown;
}

void activeRootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  if (!Engine::current()) return;
  for (Canvas* c : canvasesInSceneOrder())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Stable by sorting order (ties keep scene order), with no buffer to allocate.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder() > c->sortingOrder(); --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

}  // namespace ui_detail

namespace {

// Parents first, so a child's layout sees its parent's final rectangle.
void runLayoutGroups(GameObject& g) {
  if (!g.activeInHierarchy()) return;
  for (const auto& c : g.components())
    if (auto* lg = dynamic_cast<LayoutGroup*>(c.get()); lg && lg->alive() && lg->enabled()) lg->setLayout();
  for (Transform* c : g.transform().children()) runLayoutGroups(c->gameObject());
}

}  // namespace

Canvas::~Canvas() { ui_detail::removeCanvas(this); }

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
  ui_detail::addCanvas(this);
  if (gameObject().layer() == kDefaultLayer) gameObject().setLayer(kUiLayer);
  rectTransform().applyLayout();
}

void Canvas::onDestroy() { ui_detail::removeCanvas(this); }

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
  ui_detail::activeRootCanvases(out);
  return out;
}

void Canvas::forceUpdateCanvases() {
  if (!Engine::current()) return;
  const std::vector<Canvas*>& list = ui_detail::canvasesInSceneOrder();
  for (std::size_t i = 0; i < list.size(); ++i) {  // by index: a layout may ask for the list again
    Canvas* c = list[i];
    if (!c->isRootCanvas()) continue;
    c->placeOnScreen();
    runLayoutGroups(c->gameObject());
    c->rectTransform().applyLayout();
  }
}

}  // namespace engine
