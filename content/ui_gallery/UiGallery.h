#pragma once
// The "UI Gallery" scene: one of each widget and a minimap, for screenshots
// and a first look at the user interface.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kUiGallerySceneName = "UI Gallery";

void buildUiGallery(engine::Scene& scene);

}  // namespace content
