/*
 * Builds the gathered faces into a mesh and gives it to a new game object with a filter and a
 * renderer, which makes it drawable.
 */
#include "content/tracks/detail/MeshObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content::detail {

engine::GameObject* meshObject(const std::string& name, engine::GameObject* parent, const MeshBuilder& mesh,
                               const std::shared_ptr<engine::Material>& material, bool castShadows) {
  engine::GameObject* g = engine::GameObject::create(name);
  // A null parent is allowed; the object then keeps no parent.
  if (parent) g->transform().setParent(&parent->transform(), false);
  // The mesh takes the object's name as well.
  g->addComponent<engine::MeshFilter>()->setSharedMesh(mesh.build(name.c_str()));
  auto* r = g->addComponent<engine::MeshRenderer>();
  r->setSharedMaterial(material);
  r->shadowCastingMode = castShadows ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off;
  return g;
}

}  // namespace content::detail
