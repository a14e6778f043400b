/*
 * Builds UI widgets by adding engine components to game objects and setting them up. uiObject and
 * cover make an object and lay it out; panel and label add one graphic each, and image, caption
 * and button are composed from these. Whether a graphic takes the pointer is decided here: image
 * and label turn raycasts off, panel leaves them on. The two texture functions compute white
 * shapes pixel by pixel, for an image colour to tint.
 */
#include "content/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content::widgets {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// g must already have a RectTransform, since the result is used at once. Both anchors are the same
// point, so the size does not follow the parent's.
engine::RectTransform* place(GameObject* g, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rect = g->getComponent<engine::RectTransform>();
  rect->setAnchors(anchor, anchor);
  rect->setAnchoredPosition(position);
  rect->setSizeDelta(size);
  return rect;
}

GameObject* uiObject(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* g = engine::createUiObject(name, parent);
  place(g, anchor, position, size);
  return g;
}

GameObject* cover(const std::string& name, GameObject* parent) {
  GameObject* g = engine::createUiObject(name, parent);
  g->getComponent<engine::RectTransform>()->stretchToParent();
  return g;
}

engine::Image* panel(GameObject* on, const Color& colour, std::shared_ptr<engine::Texture2D> sprite) {
  auto* img = on->addComponent<engine::Image>();
  img->setColor(colour);
  img->setSprite(std::move(sprite));
  return img;
}

engine::Image* image(GameObject* on, const Color& colour, std::shared_ptr<engine::Texture2D> sprite) {
  engine::Image* img = panel(on, colour, std::move(sprite));
  img->setRaycastTarget(false);
  return img;
}

engine::Text* label(GameObject* on, std::string text, const TextStyle& style) {
  auto* t = on->addComponent<engine::Text>();
  t->setText(std::move(text));
  t->setFontSize(style.size);
  t->setColor(style.colour);
  t->setAlignment(style.align);
  t->setBold(style.bold);
  t->setWrap(style.wrap);
  t->setRaycastTarget(false);
  return t;
}

engine::Text* caption(GameObject* on, std::string text, const TextStyle& style, const std::string& name) {
  return label(cover(name, on), std::move(text), style);
}

// The panel comes first because the button needs it as its target graphic. The caption sits on a
// child and ignores the pointer, so a press lands on the panel.
engine::Button* button(GameObject* on, const Color& colour, std::string text, const TextStyle& style) {
  engine::Image* graphic = panel(on, colour);
  auto* b = on->addComponent<engine::Button>();
  b->setTargetGraphic(graphic);
  caption(on, std::move(text), style);
  return b;
}

// The listeners own down and up, so whatever these capture by reference must outlive the trigger.
// Neither may be empty: calling an empty std::function throws.
void onPress(GameObject* on, std::function<void()> down, std::function<void()> up) {
  auto* trigger = on->addComponent<engine::EventTrigger>();
  engine::EventTriggerEntry press;
  press.eventID = engine::EventTriggerType::PointerDown;
  press.callback.addPersistentListener([down = std::move(down)](engine::BaseEventData&) { down(); });
  engine::EventTriggerEntry release;
  release.eventID = engine::EventTriggerType::PointerUp;
  release.callback.addPersistentListener([up = std::move(up)](engine::BaseEventData&) { up(); });
  trigger->entries().push_back(std::move(press));
  trigger->entries().push_back(std::move(release));
}

std::shared_ptr<engine::Texture2D> ringTexture(float inner, float outer) {
  constexpr int kSize = 128;
  return engine::Texture2D::procedural(kSize, kSize, [inner, outer](int x, int y) {
    const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
    const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
    const float r = std::sqrt(dx * dx + dy * dy);
    // Distance to the outer edge in pixels, so alpha fades over one pixel: half a pixel inside
    // gives 0.5.
    const float outside = (outer - r) * kSize * 0.5f;
    // A disc skips the inner edge; with inner 0 that term would leave the four middle pixels at
    // about 0.7 alpha.
    const float a = inner > 0 ? std::min(outside, (r - inner) * kSize * 0.5f) : outside;
    return Color(1, 1, 1, std::clamp(a, 0.0f, 1.0f));
  });
}

std::shared_ptr<engine::Texture2D> roundedTexture(float radius, float rim) {
  constexpr int kSize = 64;
  return engine::Texture2D::procedural(kSize, kSize, [radius, rim](int x, int y) {
    const float u = std::fabs((static_cast<float>(x) + 0.5f) / kSize * 2 - 1);
    const float v = std::fabs((static_cast<float>(y) + 0.5f) / kSize * 2 - 1);
    // Signed distance to the rounded rectangle, in half sizes.
    const float qx = std::max(u - (1 - radius), 0.0f), qy = std::max(v - (1 - radius), 0.0f);
    // Negative inside, 0 on the edge. With radius 0.25, the middle of a side (u = 1, v = 0) gives
    // 0.25 + 0 - 0.25 = 0, and the centre gives 0 - 0.75 - 0.25 = -1.
    const float d = std::sqrt(qx * qx + qy * qy) + std::min(std::max(u, v) - (1 - radius), 0.0f) - radius;
    const float a = std::clamp(-d * kSize * 0.5f, 0.0f, 1.0f);
    // With rim 0.1, a point at d = -0.05 stays full white and one at d = -0.5 drops to 0.75.
    const float shade = rim > 0 && d > -rim ? 1.0f : rim > 0 ? 0.75f : 1.0f;
    return Color(1, 1, 1, a * shade);
  });
}

}  // namespace content::widgets
