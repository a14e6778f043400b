/*
 * Builds a sky material in code, makes sure the tagged main camera carries render data, and hands
 * the sky to a newly created settings loader.
 */
#include "content/proving_ground/ProvingGroundSettings.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/settings/Load_Settings.h"

namespace content {

void addProvingGroundSettings() {
  auto lowSky = engine::Material::create("Proving Ground Sky Low");
  lowSky->setColor("_SkyColor", engine::Color(0.38f, 0.56f, 0.86f));
  lowSky->setColor("_HorizonColor", engine::Color(0.8f, 0.85f, 0.9f));
  lowSky->setColor("_GroundColor", engine::Color(0.42f, 0.4f, 0.36f));
  lowSky->setFloat("_SunSize", 0.0f);

  // Without a tagged camera this step is skipped; render data already on the camera is kept, not
  // doubled.
  if (engine::GameObject* cameraObject = engine::GameObject::findWithTag("MainCamera")) {
    if (!cameraObject->getComponent<engine::CameraRenderData>())
      cameraObject->addComponent<engine::CameraRenderData>();
  }

  auto* loader = engine::GameObject::create(kSettingsName)->addComponent<game::Load_Settings>();
  loader->skyBox = lowSky;
}

}  // namespace content
