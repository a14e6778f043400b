/*
 * On waking, points the car's damage at a mesh filter found under the controller's body, replacing
 * the whole list; without damage, body or filter, the list stays as it was.
 */
#include "content/cars/detail/DentsOnVisibleBody.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "game/racing/vehicle/CarDamage.h"
#include "game/racing/vehicle/EasyCarController.h"

namespace content {

void DentsOnVisibleBody::awake() {
  auto* controller = getComponent<Tervane::EasyCarController>();
  auto* damage = getComponent<game::CarDamage>();
  engine::GameObject* body = controller ? controller->body.get() : nullptr;
  if (!damage || !body) return;
  if (auto* filter = body->getComponentInChildren<engine::MeshFilter>(true)) damage->MeshList = {filter};
}

}  // namespace content
