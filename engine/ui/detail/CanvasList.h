#pragma once
// Inside the UI library: the canvases of the scene without walking it. The
// list holds every canvas that has woken and is not destroyed, kept in scene
// order (active scene, then the persistent objects; depth-first; components
// in order) and sorted again only when the hierarchy or the list changes.

#include <vector>

namespace engine {
class Canvas;
}

namespace engine::ui_detail {

void addCanvas(Canvas* canvas);
void removeCanvas(Canvas* canvas);

// Canvases on active objects, in scene order (the list is the registry's own).
const std::vector<Canvas*>& canvasesInSceneOrder();
// The active and enabled root canvases in drawing order, into out (cleared
// first; its storage is kept, so a caller's buffer serves every frame).
void activeRootCanvases(std::vector<Canvas*>& out);

}  // namespace engine::ui_detail
