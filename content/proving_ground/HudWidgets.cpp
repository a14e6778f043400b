/*
 * Creates HUD objects, images and ring sprites, computing the sprites' pixels instead of loading
 * them.
 */
#include "content/proving_ground/HudWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content::hud {

std::shared_ptr<engine::Texture2D> ringTexture(float inner, float outer) {
  constexpr int kSize = 128;
  return engine::Texture2D::procedural(kSize, kSize, [inner, outer](int x, int y) {
    const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
    const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
    const float r = std::sqrt(dx * dx + dy * dy);
    // Distances are in half sizes, so 64 turns them into pixels and the alpha ramps over one pixel
    // at the rim. With outer 0.9, a pixel at r 0.8 is 6.4 pixels inside and fully opaque.
    const float outside = (outer - r) * kSize * 0.5f;
    // A disc must skip the inner test: the pixels around the centre have r of about 0.011, which
    // would give them alpha 0.7 and leave a faint dot.
    const float a = inner > 0 ? std::min(outside, (r - inner) * kSize * 0.5f) : outside;
    return engine::Color(1, 1, 1, std::clamp(a, 0.0f, 1.0f));
  });
}

engine::GameObject* uiObject(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* g = engine::createUiObject(name, parent);
  auto& rect = *g->getComponent<engine::RectTransform>();
  // With both anchors at one point, the size delta is the object's full size, whatever the
  // parent's.
  rect.setAnchors(anchor, anchor);
  rect.setAnchoredPosition(position);
  rect.setSizeDelta(size);
  return g;
}

engine::Image* image(engine::GameObject* on, const engine::Color& colour,
                     std::shared_ptr<engine::Texture2D> sprite) {
  auto* img = on->addComponent<engine::Image>();
  img->setColor(colour);
  img->setSprite(std::move(sprite));
  img->setRaycastTarget(false);
  return img;
}

}  // namespace content::hud
