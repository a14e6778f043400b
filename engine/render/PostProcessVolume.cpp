/*
 * Keeps a volume listed in the render world while it is enabled and picks the one whose profile
 * the renderer applies.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/render/detail/RenderWorld.h"

namespace engine {

PostProcessVolume::~PostProcessVolume() { render_detail::world().volumes.remove(this); }
void PostProcessVolume::onEnable() { render_detail::world().volumes.add(this); }
void PostProcessVolume::onDisable() { render_detail::world().volumes.remove(this); }
void PostProcessVolume::onDestroy() { render_detail::world().volumes.remove(this); }

PostProcessVolume* PostProcessVolume::active() {
  // List order decides between several matches; a null profile is passed over, so callers may
  // dereference it.
  for (PostProcessVolume* v : render_detail::world().volumes.items)
    if (v->isGlobal && v->isActiveAndEnabled() && v->profile) return v;
  return nullptr;
}

}  // namespace engine
