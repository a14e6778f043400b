/*
 * Turns queued raw events into the key, axis, tilt, mouse, touch and text state that the query
 * functions read. Devices and InputInjector both append through push(); nothing they add shows
 * until step() runs, which resets the per-frame parts, applies the queue in order and then moves
 * the axes and the tilt from the keys now held. Pointer listeners are called from inside step(),
 * as the event is applied. State belongs to the engine and is reached through state(), and mouse
 * buttons share the key arrays with the keyboard.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/input/detail/InputState.h"
#include "engine/math/Scalar.h"

namespace engine {

namespace {

constexpr float kTiltMaxDeg = 35.0f;
constexpr float kTiltRateDegPerS = 120.0f;

struct AxisState {
  AxisSettings settings;
  float value = 0;
  float raw = 0;
  bool injected = false;
  float injectedValue = 0;
};

struct PointerState {
  int id = 0;
  Vector2 position;
};

// Engine state.
struct State {
  // held lasts from press to release; down and up mark changes made in the latest step only.
  std::array<std::uint8_t, kKeyCodeCount> held{}, down{}, up{};
  std::vector<AxisState> axes;
  bool hasSensor = false;
  Vector3 sensor{0, 0, -1};
  bool accelOverride = false;
  Vector3 accelValue{0, 0, -1};
  float tiltRollDeg = 0;
  Vector2 mouse;
  std::vector<PointerState> pressed;  // pointers held down
  std::vector<Touch> touches;
  std::vector<PointerEvent> events;
  std::vector<std::pair<int, std::function<void(const PointerEvent&)>>> listeners;
  int nextListener = 1;
  // queue is what the next step applies; later waits one step more, being moved into queue by that
  // step.
  std::vector<input_detail::RawEvent> queue, later;
  bool touchSupported = false;
  std::string text;  // this frame's
  bool textWanted = false;

  State() { defaultAxes(); }
  void defaultAxes() {
    axes.clear();
    AxisSettings h;
    h.name = "Horizontal";
    h.negativeKey = KeyCode::LeftArrow;
    h.positiveKey = KeyCode::RightArrow;
    h.altNegativeKey = KeyCode::A;
    h.altPositiveKey = KeyCode::D;
    axes.push_back({h});
    AxisSettings v;
    v.name = "Vertical";
    v.negativeKey = KeyCode::DownArrow;
    v.positiveKey = KeyCode::UpArrow;
    v.altNegativeKey = KeyCode::S;
    v.altPositiveKey = KeyCode::W;
    axes.push_back({v});
  }
};

State& state() { return engineState<State>(); }

bool validKey(int code) { return code > 0 && code < kKeyCodeCount; }
bool validKey(KeyCode k) { return validKey(static_cast<int>(k)); }
bool held(const State& s, KeyCode k) { return validKey(k) && s.held[static_cast<int>(k)]; }

// The pointer goes into the axes vector, so use it at once: defineAxis() may grow the vector and
// move its elements.
AxisState* findAxis(std::string_view name) {
  for (auto& a : state().axes)
    if (a.settings.name == name) return &a;
  return nullptr;
}

AxisState* axisOrError(std::string_view name) {
  AxisState* a = findAxis(name);
  if (!a) log::error("Input axis " + std::string(name) + " is not set up");
  return a;
}

// Only a real change sets an edge flag, so a repeated down is no new press. Down and up in one
// step leave both flags set and held at 0, so a quick tap is still seen.
void setKey(State& s, int code, bool isDown) {
  if (!validKey(code)) return;
  if (isDown) {
    if (!s.held[code]) s.down[code] = 1;
    s.held[code] = 1;
  } else {
    if (s.held[code]) s.up[code] = 1;
    s.held[code] = 0;
  }
}

// Mirrors the ids onto consecutive key codes: -1 gives Mouse0 + 0 and -3 gives Mouse0 + 2.
int mouseKeyOf(int pointerId) {
  // -1, -2, -3 are the left, right and middle buttons.
  return static_cast<int>(KeyCode::Mouse0) + (-pointerId - 1);
}

void deliver(State& s, const PointerEvent& e) {
  // Recorded before the calls, so a listener that reads pointerEvents() finds the event there too.
  s.events.push_back(e);
  auto listeners = s.listeners;  // a listener may add or remove listeners
  for (auto& [id, fn] : listeners) {
    try {
      fn(e);
    } catch (const std::exception& ex) {
      log::exception(ex);
    } catch (...) {
      log::exception("unknown exception in a pointer listener");
    }
  }
}

Touch* findTouch(State& s, int id) {
  for (auto& t : s.touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

// Tracks a pointer from down to up and gives out one PointerEvent per accepted change. Ids below 0
// also drive the mouse position and button keys; ids from 0 up also drive a Touch.
void pointer(State& s, input_detail::RawEvent::Kind kind, int id, Vector2 pos) {
  using K = input_detail::RawEvent::Kind;
  auto it = std::find_if(s.pressed.begin(), s.pressed.end(), [&](auto& p) { return p.id == id; });
  if (id < 0) s.mouse = pos;
  PointerEvent e;
  e.pointerId = id;
  e.position = pos;
  if (kind == K::PointerDown) {
    e.phase = PointerPhase::Down;
    if (it == s.pressed.end()) s.pressed.push_back({id, pos});
    else it->position = pos;
    if (id < 0) setKey(s, mouseKeyOf(id), true);
    if (id >= 0) {
      if (Touch* t = findTouch(s, id)) {
        t->position = pos;
        t->phase = TouchPhase::Began;
      } else {
        s.touches.push_back({id, pos, {}, TouchPhase::Began});
      }
    }
    deliver(s, e);
    return;
  }
  if (it == s.pressed.end()) return;  // moves of a pointer that is not down are hover only
  // Measured from the stored position, which must be read before it is overwritten: from (10, 10)
  // to (14, 10) gives a delta of (4, 0).
  e.delta = pos - it->position;
  it->position = pos;
  if (id >= 0) {
    if (Touch* t = findTouch(s, id)) {
      // Summed, as several moves can land in one step: 3 and then 4 pixels read as 7 for the
      // frame.
      t->deltaPosition += e.delta;
      t->position = pos;
      // Began outlasts moves within its own step, so a new touch that moves at once is still seen
      // starting; Ended replaces it.
      if (kind == K::PointerUp) t->phase = TouchPhase::Ended;
      else if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
  }
  if (kind == K::PointerMove) {
    e.phase = PointerPhase::Drag;
  } else {
    e.phase = PointerPhase::Up;
    s.pressed.erase(it);
    if (id < 0) setKey(s, mouseKeyOf(id), false);
  }
  deliver(s, e);
}

void apply(State& s, const input_detail::RawEvent& e) {
  using K = input_detail::RawEvent::Kind;
  switch (e.kind) {
    case K::KeyDown:
      // Checked before setKey() marks the key held, so a press adds one '\b' and further downs
      // without a release add none.
      if (e.code == static_cast<int>(KeyCode::Backspace) && !s.held[e.code]) s.text += '\b';
      setKey(s, e.code, true);
      break;
    case K::KeyUp: setKey(s, e.code, false); break;
    case K::PointerDown:
    case K::PointerMove:
    case K::PointerUp: pointer(s, e.kind, e.code, e.position); break;
    case K::MouseMove: s.mouse = e.position; break;
    case K::Acceleration: s.sensor = e.vector; break;
    case K::SetAxis:
      if (AxisState* a = axisOrError(e.name)) {
        a->injected = true;
        a->injectedValue = math::clamp(e.value, -1.0f, 1.0f);
      }
      break;
    case K::ClearAxis:
      if (AxisState* a = axisOrError(e.name)) {
        a->injected = false;
        // Restarts from 0; advanceAxes() runs later in the same step and picks the keys up from
        // there.
        a->value = a->raw = 0;
      }
      break;
    case K::SetAcceleration:
      s.accelOverride = true;
      s.accelValue = e.vector;
      break;
    case K::ClearAcceleration: s.accelOverride = false; break;
    case K::Text: s.text += e.name; break;
  }
}

void advanceAxes(State& s, float dt) {
  for (auto& a : s.axes) {
    if (a.injected) {
      a.value = a.raw = a.injectedValue;
      continue;
    }
    const AxisSettings& st = a.settings;
    bool pos = held(s, st.positiveKey) || held(s, st.altPositiveKey);
    bool neg = held(s, st.negativeKey) || held(s, st.altNegativeKey);
    // Both directions held give 1 - 1 = 0, so the value falls back at the gravity rate.
    float target = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
    if (st.invert) target = -target;
    a.raw = target;
    if (target != 0) {
      // A negative product means opposite signs: from -0.6 with target 1, snap restarts at 0, and
      // sensitivity 3 with dt 0.1 then gives 0.3.
      if (st.snap && a.value * target < 0) a.value = 0;
      a.value = math::moveTowards(a.value, target, st.sensitivity * dt);
    } else {
      a.value = math::moveTowards(a.value, 0.0f, st.gravity * dt);
    }
  }
}

// Reads the keys directly, not the axes, so redefined or injected axes do not tilt the phone.
void advanceTilt(State& s, float dt) {
  bool left = held(s, KeyCode::LeftArrow) || held(s, KeyCode::A);
  bool right = held(s, KeyCode::RightArrow) || held(s, KeyCode::D);
  float target = ((right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f)) * kTiltMaxDeg;
  s.tiltRollDeg = math::moveTowards(s.tiltRollDeg, target, kTiltRateDegPerS * dt);
}

}  // namespace

namespace input_detail {

void push(RawEvent e) { state().queue.push_back(std::move(e)); }
void pushLater(RawEvent e) { state().later.push_back(std::move(e)); }

void step(float dt) {
  State& s = state();
  s.down.fill(0);
  s.up.fill(0);
  s.events.clear();
  s.text.clear();
  // Touches that ended last frame go; the rest stand still until they move.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::vector<RawEvent> queue;
  // Emptying the queue first lets listeners push while events are applied; what they add waits for
  // the next step. Moving later in now, after the swap, is what holds a tapKey() release back
  // until then, so the key stays held for one whole frame.
  queue.swap(s.queue);
  for (auto& e : s.later) s.queue.push_back(std::move(e));
  s.later.clear();
  for (const auto& e : queue) apply(s, e);
  // Runs after the events so that a key pressed in this step already moves its axis; a negative dt
  // counts as 0.
  advanceAxes(s, std::max(dt, 0.0f));
  advanceTilt(s, std::max(dt, 0.0f));
}

void setHasSensor(bool on) { state().hasSensor = on; }
bool textInputWanted() { return state().textWanted; }

}  // namespace input_detail

namespace Input {

bool getKey(KeyCode key) { return held(state(), key); }
bool getKeyDown(KeyCode key) { return validKey(key) && state().down[static_cast<int>(key)]; }
bool getKeyUp(KeyCode key) { return validKey(key) && state().up[static_cast<int>(key)]; }
// Mouse buttons count as well, since pointer() stores them in the same array.
bool anyKey() {
  const auto& h = state().held;
  return std::any_of(h.begin(), h.end(), [](auto v) { return v != 0; });
}
bool anyKeyDown() {
  const auto& d = state().down;
  return std::any_of(d.begin(), d.end(), [](auto v) { return v != 0; });
}

// The reference follows the live text, which the next step clears; copy it to keep it.
const std::string& inputString() { return state().text; }
void startTextInput() { state().textWanted = true; }
void stopTextInput() { state().textWanted = false; }
bool textInputActive() { return state().textWanted; }

float getAxis(std::string_view name) {
  AxisState* a = axisOrError(name);
  if (!a) return 0;
  return std::fabs(a->value) < a->settings.dead ? 0.0f : a->value;
}

float getAxisRaw(std::string_view name) {
  AxisState* a = axisOrError(name);
  return a ? a->raw : 0.0f;
}

void defineAxis(const AxisSettings& settings) {
  if (settings.name.empty()) {
    log::error("Input axis needs a name");
    return;
  }
  if (AxisState* a = findAxis(settings.name)) {
    // Only the settings change; the current value and any injection carry on.
    a->settings = settings;
    return;
  }
  state().axes.push_back({settings});
}

// An injected override wins over the sensor, and the sensor over the keys. A 35 degree roll to the
// right gives about (0.57, 0, -0.82), still 1 g long.
Vector3 acceleration() {
  const State& s = state();
  if (s.accelOverride) return s.accelValue;
  if (s.hasSensor) return s.sensor;
  float r = s.tiltRollDeg * math::kDeg2Rad;
  return {std::sin(r), 0.0f, -std::cos(r)};
}

bool hasAccelerometer() { return state().hasSensor; }

Vector2 mousePosition() { return state().mouse; }

bool getMouseButton(int button) {
  return button >= 0 && button < 7 && state().held[static_cast<int>(KeyCode::Mouse0) + button];
}
bool getMouseButtonDown(int button) {
  return button >= 0 && button < 7 && state().down[static_cast<int>(KeyCode::Mouse0) + button];
}
bool getMouseButtonUp(int button) {
  return button >= 0 && button < 7 && state().up[static_cast<int>(KeyCode::Mouse0) + button];
}

int touchCount() { return static_cast<int>(state().touches.size()); }
Touch getTouch(int index) {
  const auto& t = state().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<std::size_t>(index)];
}
bool touchSupported() { return state().touchSupported || Device::facts().hasTouchScreen; }
void setTouchSupported(bool on) { state().touchSupported = on; }

const std::vector<PointerEvent>& pointerEvents() { return state().events; }

int addPointerListener(std::function<void(const PointerEvent&)> listener) {
  State& s = state();
  int id = s.nextListener++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void removePointerListener(int id) {
  std::erase_if(state().listeners, [id](auto& p) { return p.first == id; });
}

}  // namespace Input

namespace InputInjector {

using input_detail::RawEvent;

void keyDown(KeyCode key) { input_detail::push({RawEvent::Kind::KeyDown, static_cast<int>(key)}); }
void keyUp(KeyCode key) { input_detail::push({RawEvent::Kind::KeyUp, static_cast<int>(key)}); }
// The release goes to the later queue; in the same queue it would undo the press within one step,
// and getKey() would never see it held.
void tapKey(KeyCode key) {
  keyDown(key);
  input_detail::pushLater({RawEvent::Kind::KeyUp, static_cast<int>(key)});
}

void typeText(std::string_view utf8) {
  if (utf8.empty()) return;
  RawEvent e{RawEvent::Kind::Text};
  e.name = std::string(utf8);
  input_detail::push(std::move(e));
}

void setAxis(std::string_view name, float value) {
  RawEvent e{RawEvent::Kind::SetAxis};
  e.name = std::string(name);
  e.value = value;
  input_detail::push(std::move(e));
}
void clearAxis(std::string_view name) {
  RawEvent e{RawEvent::Kind::ClearAxis};
  e.name = std::string(name);
  input_detail::push(std::move(e));
}

void setAcceleration(const Vector3& g) {
  RawEvent e{RawEvent::Kind::SetAcceleration};
  e.vector = g;
  input_detail::push(e);
}
void clearAcceleration() { input_detail::push({RawEvent::Kind::ClearAcceleration}); }

namespace {
void pointerEvent(RawEvent::Kind kind, int id, const Vector2& p) {
  RawEvent e{kind, id};
  e.position = p;
  input_detail::push(e);
}
}  // namespace

void pointerDown(int id, const Vector2& p) { pointerEvent(RawEvent::Kind::PointerDown, id, p); }
void pointerMove(int id, const Vector2& p) { pointerEvent(RawEvent::Kind::PointerMove, id, p); }
void pointerUp(int id, const Vector2& p) { pointerEvent(RawEvent::Kind::PointerUp, id, p); }

}  // namespace InputInjector

}  // namespace engine
