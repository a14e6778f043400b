#pragma once
// Static scenery drawn in a few calls: the mesh renderers under a root that
// will not move again are merged into one mesh per material, shadow flags,
// layer and square cell of the ground, each drawn by one new renderer under
// the root. The merged renderers are switched off (their objects, colliders
// and other components stay), so a frame neither walks nor draws them one by
// one. Moving, changing or destroying a merged object later is not followed.

#include "engine/core/GameObject.h"

namespace engine {

struct StaticBatching {
  // Side of a cell in metres: big enough for few draws, small enough that
  // what is out of view is still culled.
  static constexpr float kDefaultCellSize = 200.0f;

  // Merges the active, enabled, opaque mesh renderers under root (root's own
  // included) whose meshes are not marked dynamic. Returns the number of
  // renderers switched off.
  static int combine(GameObject& root, float cellSize = kDefaultCellSize);
};

}  // namespace engine
