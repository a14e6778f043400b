/*
 * Turns device input into calls on handler components. Button and finger events arrive through an
 * Input listener, while update() polls hovering, typed text and keys. A pointer event first
 * refreshes the canvases, then raycasts, walks up from the hit to an object with a fitting handler
 * and runs its components. What a press captured stays in that pointer's entry from pointerDown()
 * until release(), the one place that ends a press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/detail/CanvasList.h"
#include "engine/ui/detail/UiWalk.h"

namespace engine {

namespace {

// Enabled systems in the order they were enabled; the last one is current(), so disabling it hands
// control back to the one before.
std::vector<EventSystem*>& systems() {
  static std::vector<EventSystem*> list;
  return list;
}

template <class H>
bool handles(const GameObject& g) {
  for (const auto& c : g.components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The object hit, or the first of its parents, that handles H.
template <class H>
GameObject* handlerObject(GameObject* g) {
  for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
    if (handles<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Calls every component of g that handles H (with force, also inactive or
// disabled ones: a release must reach what got the press).
template <class H, class F>
void execute(GameObject* g, F&& call, bool force = false) {
  if (!g) return;
  // Targets are gathered before any call because a handler may add, disable or destroy components
  // of the same object. The shared life flag outlives its component, so it must be tested before
  // the pointer is touched.
  std::vector<std::pair<Component*, std::shared_ptr<bool>>> targets;
  for (const auto& c : g->components())
    if (dynamic_cast<H*>(c.get()) && (force ? c->alive() : c->isActiveAndEnabled()))
      targets.emplace_back(c.get(), c->lifeFlag());
  for (auto& [c, life] : targets) {
    if (!*life || (!force && !c->isActiveAndEnabled())) continue;
    // A throwing handler is logged and the rest still run; callers rely on this to finish their
    // own state changes.
    try {
      call(*dynamic_cast<H*>(c));
    } catch (const std::exception& e) {
      log::exception(e, c);
    } catch (...) {
      log::exception("unknown exception in a UI event handler", c);
    }
  }
}

PointerButton buttonOf(int pointerId) {
  if (pointerId == -2) return PointerButton::Right;
  if (pointerId == -3) return PointerButton::Middle;
  return PointerButton::Left;
}

constexpr float kDoubleClickSeconds = 0.3f;

}  // namespace

EventSystem::~EventSystem() {
  if (listenerId_) Input::removePointerListener(listenerId_);
  std::erase(systems(), this);
}

EventSystem* EventSystem::current() { return systems().empty() ? nullptr : systems().back(); }

void EventSystem::onEnable() {
  // Erasing first keeps the system in the list once and moves it to the end.
  std::erase(systems(), this);
  systems().push_back(this);
  if (!listenerId_)
    listenerId_ = Input::addPointerListener([this](const PointerEvent& e) { onDevicePointer(e); });
  mouseSeen_ = false;
}

void EventSystem::onDisable() {
  std::erase(systems(), this);
  if (listenerId_) Input::removePointerListener(listenerId_);
  listenerId_ = 0;
  // Presses in progress still get their release, but forced, so disabling the system never causes
  // a click or a drop.
  for (auto& [id, p] : pointers_)
    if (p.down) release(p, true);
}

void EventSystem::onDestroy() {
  std::erase(systems(), this);
  if (listenerId_) Input::removePointerListener(listenerId_);
  listenerId_ = 0;
}

void EventSystem::update() {
  pollDevices();
  releaseHiddenPresses();
}

void EventSystem::onDevicePointer(const PointerEvent& e) {
  if (current() != this || !isActiveAndEnabled()) return;
  switch (e.phase) {
    case PointerPhase::Down: pointerDown(e.pointerId, e.position); break;
    case PointerPhase::Drag: pointerMove(e.pointerId, e.position); break;
    case PointerPhase::Up: pointerUp(e.pointerId, e.position); break;
  }
}

void EventSystem::pollDevices() {
  if (focusedInputField()) {
    // Text comes from the text events, whatever the layout; a backspace
    // keeps its place between the characters typed in the same frame.
    const std::string& typed = Input::inputString();
    std::size_t from = 0;
    // Splits the text at backspaces; the extra pass at i == size flushes the tail. "ab\bc" gives
    // typeText("ab"), Backspace, typeText("c").
    for (std::size_t i = 0; i <= typed.size(); ++i) {
      if (i < typed.size() && typed[i] != '\b') continue;
      if (i > from) typeText(std::string_view(typed).substr(from, i - from));
      if (i < typed.size()) pressKey(KeyCode::Backspace);
      from = i + 1;
    }
    // These keys follow the frame's text, so a field that acts on Return has already received all
    // of it.
    for (KeyCode k : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Escape})
      if (Input::getKeyDown(k)) pressKey(k);
  }
  // The mouse hovers without a button held; fingers never do.
  const Vector2 m = Input::mousePosition();
  if (!mouseSeen_) {
    lastMouse_ = m;
    mouseSeen_ = true;
  } else if (!(m == lastMouse_)) {
    lastMouse_ = m;
    Pointer& p = pointer(-1);
    // While the button is down, moves come through the listener as Drag events instead.
    if (!p.down && Input::touchCount() == 0) {
      prepare();
      processMove(p, m);
    }
  }
}

// Entries are created on first use and kept after the release, since lastPress and clickTime are
// needed to count the next click.
EventSystem::Pointer& EventSystem::pointer(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) {
    it = pointers_.emplace(pointerId, Pointer{PointerEventData(this), false}).first;
    it->second.data.pointerId = pointerId;
    it->second.data.button = buttonOf(pointerId);
  }
  return it->second;
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// Must run before a raycast, which needs current layout, and before p.down is read, since a press
// on a hidden object is ended here.
void EventSystem::prepare() {
  Canvas::forceUpdateCanvases();
  releaseHiddenPresses();
}

std::vector<RaycastResult> EventSystem::raycastAll(Vector2 position) const {
  std::vector<RaycastResult> hits;
  // Counts each visited graphic, including those that are no raycast target, and runs on across
  // canvases: after 3 graphics in the first canvas, the next canvas starts at 4.
  int depth = 0;
  std::vector<Canvas*> canvases;
  ui_detail::activeRootCanvases(canvases);
  for (Canvas* c : canvases) {
    const int order = c->sortingOrder();
    ui_detail::WalkVisitor v;
    v.graphic = [&](Graphic& g, const std::optional<Rect>& clip) {
      ++depth;
      if (!g.raycastTarget()) return;
      if (clip && !clip->contains(position)) return;
      if (!g.raycast(position)) return;
      RaycastResult r;
      r.gameObject = &g.gameObject();
      r.screenPosition = position;
      r.sortingOrder = order;
      r.depth = depth;
      hits.push_back(r);
    };
    ui_detail::walkCanvas(*c, v);
  }
  // The walk goes from back to front; callers take hits.front() as the top-most.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = pointerData(pointerId);
  return d && d->pointerCurrentRaycast.isValid();
}

void EventSystem::setSelectedGameObject(GameObject* object) {
  if (selecting_) {
    log::error("The selection cannot change while it is changing", this);
    return;
  }
  // Blocks handlers from changing the selection from within onDeselect or onSelect. The old object
  // is still selected during onDeselect, the new one already during onSelect.
  selecting_ = true;
  GameObject* old = selected_.get();
  if (old != object) {
    BaseEventData e(this);
    execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.onDeselect(e); });
    selected_ = object;
    execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.onSelect(e); });
  }
  selecting_ = false;
}

// Compares the old and new chains from the hit object up to the root. Moving from button A to
// button B in the same panel exits A and enters B; the panel hears nothing. Exits run deepest
// first, enters from the root down.
void EventSystem::processEnterExit(PointerEventData& d, GameObject* newEnter) {
  std::vector<GameObject*> now;
  for (Transform* t = newEnter ? &newEnter->transform() : nullptr; t; t = t->parent())
    now.push_back(&t->gameObject());
  std::vector<Ref<GameObject>> old = d.hovered;
  d.hovered.assign(now.begin(), now.end());
  d.pointerEnter = newEnter;
  for (const auto& r : old)
    if (GameObject* g = r.get(); g && std::find(now.begin(), now.end(), g) == now.end())
      execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.onPointerExit(d); });
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    bool wasIn = std::any_of(old.begin(), old.end(), [&](const Ref<GameObject>& r) { return r.get() == *it; });
    if (!wasIn) execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.onPointerEnter(d); });
  }
}

void EventSystem::pointerDown(int pointerId, Vector2 position) {
  prepare();
  Pointer& p = pointer(pointerId);
  if (p.down) release(p, false);  // a second press without a release
  PointerEventData& d = p.data;
  d.used = false;
  d.delta = {};
  d.position = position;
  d.pressPosition = position;
  d.eligibleForClick = true;
  d.dragging = false;
  d.useDragThreshold = true;
  auto hits = raycastAll(position);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
  processEnterExit(d, hit);

  // A press away from the selected object deselects it.
  if (handlerObject<ISelectHandler>(hit) != selected_.get()) setSelectedGameObject(nullptr);

  GameObject* press = handlerObject<IPointerDownHandler>(hit);
  execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.onPointerDown(d); });
  // An object that handles only clicks still captures the press, or release() would have nothing
  // to click.
  if (!press) press = handlerObject<IPointerClickHandler>(hit);

  // The interval runs from press to press on the same object: presses at 1.0, 1.2 and 1.4 s count
  // 1, 2, 3, and one at 1.8 s starts again at 1.
  const float now = Time::unscaledTime();
  if (press && press == d.lastPress.get() && now - d.clickTime < kDoubleClickSeconds)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;

  d.pointerPress = press;
  d.rawPointerPress = hit;
  d.pointerDrag = handlerObject<IDragHandler>(hit);
  p.down = true;
  // A handler may clear useDragThreshold here; it was set back to true above, so that holds for
  // this press only.
  if (GameObject* drag = d.pointerDrag.get())
    execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
}

void EventSystem::processMove(Pointer& p, Vector2 position) {
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  auto hits = raycastAll(position);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  if (p.down || d.pointerId < 0) processEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
  if (!p.down) return;
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    // Squares are compared, measured from the press position: with a threshold of 10, a move of
    // (6, 8) gives 100 >= 100 and starts the drag.
    const float th = static_cast<float>(dragThreshold_);
    if (!d.useDragThreshold || (d.position - d.pressPosition).sqrMagnitude() >= th * th) {
      execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(d); });
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // A drag handled further up takes the press over: the pressed object is released.
  if (GameObject* press = d.pointerPress.get(); press && press != drag) {
    execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
    // With the press dropped here, release() sends neither a click nor a second onPointerUp to
    // that object.
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
  }
  if (d.isPointerMoving()) execute<IDragHandler>(drag, [&](IDragHandler& h) { h.onDrag(d); });
}

void EventSystem::pointerMove(int pointerId, Vector2 position) {
  prepare();
  Pointer& p = pointer(pointerId);
  if (!p.down && pointerId >= 0) {  // a finger that is not down has no place
    p.data.position = position;
    return;
  }
  processMove(p, position);
}

void EventSystem::pointerUp(int pointerId, Vector2 position) {
  prepare();
  Pointer& p = pointer(pointerId);
  if (!p.down) {
    p.data.position = position;
    if (pointerId >= 0) processEnterExit(p.data, nullptr);
    return;
  }
  // A release at a new position counts as a last move, so drag and hover handlers see it.
  // Otherwise only the hit is refreshed, as the UI may have changed under a still pointer.
  if (!(position == p.data.position)) {
    processMove(p, position);
  } else {
    auto hits = raycastAll(position);
    p.data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  }
  // Handlers run by the move may already have ended the press, for example by disabling this
  // system.
  if (p.down) release(p, false);
}

void EventSystem::release(Pointer& p, bool forced) {
  PointerEventData& d = p.data;
  // Cleared before any handler runs, so a handler that triggers another release of this pointer
  // finds nothing to do.
  p.down = false;
  GameObject* press = d.pointerPress.get();
  GameObject* drag = d.pointerDrag.get();
  const bool wasDragging = d.dragging;
  GameObject* hit = forced ? nullptr : d.pointerCurrentRaycast.gameObject.get();

  execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(d); },
                             press && !ui_detail::isShown(*press));
  if (!forced) {
    // Dragging the pressed object itself does not rule out a click; only a drag taken over by
    // another object does.
    if (press && press == handlerObject<IPointerClickHandler>(hit) && d.eligibleForClick)
      execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.onPointerClick(d); });
    if (drag && wasDragging)
      execute<IDropHandler>(handlerObject<IDropHandler>(hit), [&](IDropHandler& h) { h.onDrop(d); });
  }
  // Comes after onDrop, so the target has handled the drop before the dragged object ends its
  // drag.
  if (drag && wasDragging)
    execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.onEndDrag(d); },
                             !ui_detail::isShown(*drag));
  d.eligibleForClick = false;
  d.dragging = false;
  d.lastPress = press;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  d.pointerDrag.reset();
  // A lifted finger hovers over nothing, while the mouse stays where it is unless the release was
  // forced.
  if (d.pointerId >= 0 || forced) processEnterExit(d, nullptr);
}

void EventSystem::releaseHiddenPresses() {
  for (auto& [id, p] : pointers_) {
    if (!p.down) continue;
    GameObject* press = p.data.pointerPress.get();
    GameObject* drag = p.data.pointerDrag.get();
    // A hidden drag object ends the press too, even if the pressed object is still shown.
    if ((press && !ui_detail::isShown(*press)) || (drag && !ui_detail::isShown(*drag)))
      release(p, true);
  }
}

void EventSystem::scroll(Vector2 position, Vector2 delta) {
  prepare();
  Pointer& p = pointer(-1);
  p.data.position = position;
  p.data.scrollDelta = delta;
  auto hits = raycastAll(position);
  GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.get();
  execute<IScrollHandler>(handlerObject<IScrollHandler>(hit),
                          [&](IScrollHandler& h) { h.onScroll(p.data); });
  // Reset so that later events of the mouse pointer carry no old wheel steps.
  p.data.scrollDelta = {};
}

// Being selected is not enough; the field must also report focus.
InputField* EventSystem::focusedInputField() const {
  GameObject* s = selected_.get();
  InputField* f = s ? s->getComponent<InputField>() : nullptr;
  return f && f->isFocused() ? f : nullptr;
}

void EventSystem::typeText(std::string_view utf8) {
  if (InputField* f = focusedInputField()) f->typeText(utf8);
}

// Focus is looked up for each key, so once a key ends it, the following ones are dropped.
void EventSystem::pressKey(KeyCode key) {
  if (InputField* f = focusedInputField()) f->pressKey(key);
}

}  // namespace engine
