#pragma once
// Every scene of the game, in build-list order.

namespace engine {
class SceneManager;
}

namespace content {

// Registers the game's scenes with their builders. The first one is the
// scene the game starts in.
void registerScenes(engine::SceneManager& scenes);

}  // namespace content
