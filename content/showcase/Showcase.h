#pragma once
// The "Showcase" scene: a first look at the renderer and a fixed subject for
// screenshots.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kShowcaseSceneName = "Showcase";

void buildShowcase(engine::Scene& scene);

}  // namespace content
