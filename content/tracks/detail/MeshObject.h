#pragma once
// A named object drawing a built mesh with one material, under a parent.

#include <memory>
#include <string>

#include "content/tracks/detail/MeshBuilder.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace content::detail {

// Casting shadows or not; every track mesh receives them.
engine::GameObject* meshObject(const std::string& name, engine::GameObject* parent, const MeshBuilder& mesh,
                               const std::shared_ptr<engine::Material>& material, bool castShadows);

}  // namespace content::detail
