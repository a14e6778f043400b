#pragma once
// Inside the UI library: the draw lists one frame of the UI goes into.

#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {
class Texture2D;
}

namespace engine::ui_detail {

struct DrawTarget {
  ImDrawListSharedData* shared = nullptr;
  std::vector<std::unique_ptr<ImDrawList>>* pool = nullptr;
  int used = 0;  // lists of the pool in use this frame
  float width = 0, height = 0;  // screen pixels
  const Texture2D* fontTexture = nullptr;
  std::vector<ImVec4> clips;  // draw-list frame (y down)
  const Texture2D* texture = nullptr;  // selected in the current list

  ImDrawList* current();
  // Starts the next list of the pool with the clip stack replayed.
  ImDrawList* next();
};

}  // namespace engine::ui_detail
