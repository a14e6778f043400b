#pragma once
// What the event system hands to pointer and selection handlers.
// Screen positions are in pixels, origin at the bottom-left, y up (as Input).

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class EventSystem;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One hit of a UI raycast.
struct RaycastResult {
  Ref<GameObject> gameObject;  // the raycast target's object
  Vector2 screenPosition;
  int sortingOrder = 0;  // of the target's canvas
  int depth = 0;         // drawing order within the canvas (higher is on top)
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
  virtual ~BaseEventData() = default;
  BaseEventData(const BaseEventData&) = default;
  BaseEventData& operator=(const BaseEventData&) = default;

  // The currently selected object of the event system (null without one).
  GameObject* selectedObject() const;
  // A handler marks the event as handled.
  void use() { used = true; }

  EventSystem* eventSystem = nullptr;
  bool used = false;
};

class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;

  // -1, -2, -3 are the mouse buttons (left, right, middle); 0, 1, ... fingers.
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // pixels
  Vector2 delta;          // pixels since the previous event of this pointer
  Vector2 pressPosition;  // where the press happened
  Vector2 scrollDelta;    // wheel steps (y up is away from the user)
  float clickTime = 0;    // unscaled seconds of the last click
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;     // object under the pointer (handler of enter)
  Ref<GameObject> pointerPress;     // object that got the press (gets the release)
  Ref<GameObject> rawPointerPress;  // raycast target hit by the press
  Ref<GameObject> pointerDrag;      // object that gets drag events
  Ref<GameObject> lastPress;
  std::vector<Ref<GameObject>> hovered;  // objects the pointer is inside, deepest first

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  // Screen-overlay canvases have no camera: these stay null.
  const Camera* pressEventCamera = nullptr;
  const Camera* enterEventCamera = nullptr;

  bool isPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
