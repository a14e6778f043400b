#pragma once
// Inside the UI library: a canvas's graphics in drawing order, with the clip
// rectangle of the masks above each (screen pixels).

#include <functional>
#include <optional>

#include "engine/ui/Rect.h"

namespace engine {
class Canvas;
class Graphic;
class RectMask;
class GameObject;
}

namespace engine::ui_detail {

struct WalkVisitor {
  std::function<void(Graphic&, const std::optional<Rect>& clip)> graphic;
  std::function<void(const RectMask&, const Rect& clip)> enterMask;  // optional
  std::function<void(const RectMask&)> leaveMask;                    // optional
};

void walkCanvas(const Canvas& canvas, const WalkVisitor& visitor);

// Whether an object is drawn: active, and no canvas above it disabled.
bool isShown(const GameObject& object);

}  // namespace engine::ui_detail
