#pragma once
// The "Garage" scene: the main menu with the player's name screen, the coin
// total, the exit menu and a button that starts a drive on the proving ground.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kGarageSceneName = "Garage";

void buildGarageScene(engine::Scene& scene);

}  // namespace content
