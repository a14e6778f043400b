#pragma once
// The game's title and badge, drawn by code: a round badge with a ring of
// red and white kerb blocks, a curve of road and a gold spark, over the
// title in large letters with a kerb stripe under it. The start-up screens
// share it, with one backdrop, so moving between them shows no seam.

#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

namespace content {

// The badge, square, transparent outside its ring.
std::shared_ptr<engine::Texture2D> badgeTexture();

// The backdrop over the whole of parent, the badge and the title block; the
// badge's middle sits `lift` canvas units above the parent's middle.
engine::GameObject* addBrand(engine::GameObject* parent, float lift = 90);

}  // namespace content
