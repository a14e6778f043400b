#pragma once
// Routes pointers and keys to the UI. One per scene (current() is the one
// most recently enabled). Every pointer (mouse buttons and fingers, by id)
// has its own state, so several can be down at once.
//
// Routing: a pointer goes to the top-most raycast target under it (canvases
// by sorting order, then drawing order within a canvas); the event goes to
// the first object, from the target up its parents, with an enabled
// component handling it, and there to every such component.
// Capture: the release goes to the object that got the press, wherever the
// pointer is; a click needs the release over that same object. A press whose
// object is hidden before the release (deactivated, itself or a parent, or
// its canvas switched off) gets its release at once (in the next event or
// the next frame), so nothing stays pressed. Drags start past
// pixelDragThreshold.
//
// Devices feed it by themselves (engine Input pointer events, the mouse for
// hovering, typed text and keys for the focused input field); tests call the
// feeding operations directly, which process at once.

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventData.h"

namespace engine {

class InputField;
struct PointerEvent;

class EventSystem final : public Component {
 public:
  ~EventSystem() override;
  // The event system in charge, or null when the scene has none.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselects the old object and selects the new one (their handlers run).
  void setSelectedGameObject(GameObject* object);
  bool alreadySelecting() const { return selecting_; }

  int pixelDragThreshold() const { return dragThreshold_; }
  void setPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  // Feeding, in screen pixels (origin lower-left). pointerMove of a pointer
  // that is not down only hovers.
  void pointerDown(int pointerId, Vector2 position);
  void pointerMove(int pointerId, Vector2 position);
  void pointerUp(int pointerId, Vector2 position);
  // Wheel steps at a position (y positive away from the user).
  void scroll(Vector2 position, Vector2 delta);
  // Typed text and keys for the focused input field.
  void typeText(std::string_view utf8);
  void pressKey(KeyCode key);
  InputField* focusedInputField() const;

  // Every raycast target under a point, top-most first.
  std::vector<RaycastResult> raycastAll(Vector2 position) const;
  bool isPointerOverGameObject(int pointerId = -1) const;
  // A pointer's state, or null for one never seen.
  const PointerEventData* pointerData(int pointerId) const;
  // Releases presses whose object can no longer take events.
  void releaseHiddenPresses();

  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onDestroy() override;

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
  };
  Pointer& pointer(int pointerId);
  void processMove(Pointer& p, Vector2 position);
  void processEnterExit(PointerEventData& p, GameObject* newEnter);
  // Sends the release of a press; forced releases skip the click and drop.
  void release(Pointer& p, bool forced);
  void onDevicePointer(const PointerEvent& e);
  void pollDevices();
  void prepare();

  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  int dragThreshold_ = 10;
  int listenerId_ = 0;
  Vector2 lastMouse_;
  bool mouseSeen_ = false;
};

}  // namespace engine
