#pragma once
// The "Garage" scene: the showroom with the display car on its turntable and
// the menu music; the main menu with the player's name screen, the coin total
// and the exit menu; the level select; and the car selection, whose select
// races the chosen track.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kGarageSceneName = "Garage";

void buildGarageScene(engine::Scene& scene);

}  // namespace content
