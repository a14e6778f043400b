#pragma once
// The scene's post-processing volume: motion blur, depth of field and
// screen-space reflections, each on as the scene has it, for the saved
// switches to turn off or on when the scene loads and from the settings
// screen. Sharp up to focusStart metres, fully soft from focusEnd.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kPostEffectsName = "Post Effects";

engine::GameObject* addPostEffects(float focusStart, float focusEnd);

}  // namespace content
