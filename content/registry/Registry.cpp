#include "content/registry/Registry.h"

#include <string>

#include "content/boot_scene/BootScenes.h"
#include "content/garage_scene/GarageScene.h"
#include "content/physics_lab/PhysicsLab.h"
#include "content/proving_ground/ProvingGround.h"
#include "content/showcase/Showcase.h"
#include "content/tracks/LevelList.h"
#include "content/tracks/TrackScene.h"
#include "content/ui_gallery/UiGallery.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace content {

void registerScenes(engine::SceneManager& scenes) {
  // The game starts at the boot scene; build index 1 is where the boot goes
  // next, and each start-up scene hands over to the one after it.
  scenes.registerScene(kBootSceneName, buildBootScene);
  scenes.registerScene(kLoadingSceneName, buildLoadingScene);
  scenes.registerScene(kSplashSceneName, buildSplashScene);
  scenes.registerScene(kSplashScreenSceneName, buildSplashScreenScene);
  scenes.registerScene(kGarageSceneName, buildGarageScene);
  // An empty scene for smoke runs and tests.
  scenes.registerScene("Empty", [](engine::Scene&) {});
  scenes.registerScene(kShowcaseSceneName, buildShowcase);
  scenes.registerScene(kProvingGroundSceneName, buildProvingGround);
  scenes.registerScene(kPhysicsLabSceneName, buildPhysicsLabScene);
  scenes.registerScene(kUiGallerySceneName, buildUiGallery);
  // The tracks, in level-list order.
  for (std::size_t i = 0; i < kLevelList.size(); ++i)
    scenes.registerScene(std::string(kLevelList[i]),
                         [i](engine::Scene& scene) { buildTrackScene(scene, static_cast<int>(i)); });
}

}  // namespace content
