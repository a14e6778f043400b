/*
 * Creates one object that holds a mesh filter, a renderer with a code-built material, and the
 * skidmark manager.
 */
#include "content/proving_ground/ProvingGroundSkidmarks.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/racing/vehicle/Skidmarks_Manager.h"

namespace content {

void addProvingGroundSkidmarks() {
  engine::GameObject* marks = engine::GameObject::create(kSkidmarksName);
  auto material = engine::Material::create("Skidmarks");
  material->shading = engine::MaterialShading::Unlit;
  material->blend = engine::BlendMode::AlphaBlend;
  // Lets the alpha of each vertex reach the blending, so streaks sharing this one material can
  // differ in opacity.
  material->vertexColors = true;
  // Drawn from either side, whichever way a streak winds.
  material->doubleSided = true;
  marks->addComponent<engine::MeshFilter>();
  marks->addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
  marks->addComponent<game::Skidmarks_Manager>();
}

}  // namespace content
