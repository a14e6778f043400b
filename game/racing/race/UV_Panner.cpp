/*
 * Computes the offset from absolute game time instead of accumulating it, so panners with equal
 * speeds on one material agree.
 */
#include "game/racing/race/UV_Panner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void UV_Panner::DoActivateTrigger() { scroll = !scroll; }

void UV_Panner::fixedUpdate() {
  if (!scroll) return;
  auto* renderer = getComponent<engine::MeshRenderer>();
  std::shared_ptr<engine::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
  if (!material) {
    // Warns once only, but the lookup repeats each step, so a material assigned later starts to
    // scroll.
    if (!warnedNoMaterial_) engine::log::warning("UV_Panner has no mesh renderer with a material to scroll.", this);
    warnedNoMaterial_ = true;
    return;
  }
  const float t = engine::Time::time();
  material->setMainTextureOffset({t * horizontalScrollSpeed, t * verticalScrollSpeed});
}

}  // namespace game
