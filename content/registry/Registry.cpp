#include "content/registry/Registry.h"

#include "content/proving_ground/ProvingGround.h"
#include "content/showcase/Showcase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace content {

void registerScenes(engine::SceneManager& scenes) {
  // Smoke runs and tests start here.
  scenes.registerScene("Empty", [](engine::Scene&) {});
  scenes.registerScene(kShowcaseSceneName, buildShowcase);
  scenes.registerScene(kProvingGroundSceneName, buildProvingGround);
}

}  // namespace content
