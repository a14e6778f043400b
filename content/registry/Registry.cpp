#include "content/registry/Registry.h"

#include "content/garage_scene/GarageScene.h"
#include "content/physics_lab/PhysicsLab.h"
#include "content/proving_ground/ProvingGround.h"
#include "content/showcase/Showcase.h"
#include "content/ui_gallery/UiGallery.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace content {

void registerScenes(engine::SceneManager& scenes) {
  // The game starts here.
  scenes.registerScene(kGarageSceneName, buildGarageScene);
  // An empty scene for smoke runs and tests.
  scenes.registerScene("Empty", [](engine::Scene&) {});
  scenes.registerScene(kShowcaseSceneName, buildShowcase);
  scenes.registerScene(kProvingGroundSceneName, buildProvingGround);
  scenes.registerScene(kPhysicsLabSceneName, buildPhysicsLabScene);
  scenes.registerScene(kUiGallerySceneName, buildUiGallery);
}

}  // namespace content
