/*
 * Builds the styled widgets (cards, buttons, icons, labels, sliders) from images whose rounded
 * shapes and shadows are drawn by code. The three texture functions here go through one cache, so
 * widgets of equal size and radius share a texture; the filled shapes and outlines are white and
 * get their colour from the image that shows them. Buttons are layered: card makes the object with
 * its shadow and face, makeButton adds the press behaviour, and styledButton or iconButton puts a
 * caption or picture on top.
 */
#include "content/widgets/Styled.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "content/widgets/PressFeedback.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace content::widgets {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float kShadowBlur = 14.0f;
constexpr float kShadowDrop = 6.0f;
const Color kShadow{0, 0, 0, 0.55f};

// Texels per canvas unit: half, enough for soft edges once filtered.
constexpr float kTexelsPerUnit = 0.5f;

// Signed distance to a rounded rectangle centred at the origin, in canvas units.
float roundedDistance(float x, float y, float halfW, float halfH, float r) {
  const float qx = std::fabs(x) - halfW + r, qy = std::fabs(y) - halfH + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

using Key = std::tuple<int, int, int, int>;

// Keys hold width, height and radius in whole units, plus a fourth number that keeps the kinds
// apart: 0 for a filled shape, minus the thickness for an outline, the blur for a shadow.
// Thickness and blur therefore have to be 1 or more. Sizes that differ by a fraction, such as
// 100.2 and 100.9, share the texture made first, and entries are not removed.
std::shared_ptr<engine::Texture2D> cached(const Key& key, const std::function<std::shared_ptr<engine::Texture2D>()>& make) {
  static std::map<Key, std::shared_ptr<engine::Texture2D>> textures;
  auto& slot = textures[key];
  if (!slot) slot = make();
  return slot;
}

// Tints for the face's own colour: 1 leaves it as it is, 1.08 brightens it and 0.74 darkens it.
engine::ColorBlock pressColours() {
  engine::ColorBlock c;
  c.normalColor = Color(1, 1, 1, 1);
  c.highlightedColor = Color(1.08f, 1.08f, 1.08f, 1);
  c.pressedColor = Color(0.74f, 0.74f, 0.74f, 1);
  c.disabledColor = Color(0.55f, 0.55f, 0.55f, 0.6f);
  return c;
}

Color faceColour(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary: return theme::kAccent;
    case ButtonKind::Secondary: return theme::kSecondary;
    case ButtonKind::Ghost: return theme::kCard;
  }
  // Reached just for a value outside the enum; without a default case the compiler can point out a
  // kind that is added later and not handled.
  return theme::kSecondary;
}

engine::Button* makeButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                           ButtonKind kind) {
  // The radius stops at half the shorter side, where the ends become half circles: a button 36
  // high gets 18 at most.
  const float radius = std::min(theme::kRadius, std::min(size.x, size.y) * 0.5f);
  Card c = card(name, parent, anchor, position, size, faceColour(kind), radius);
  auto* b = c.root->addComponent<engine::Button>();
  b->setTargetGraphic(c.face);
  b->setColors(pressColours());
  // PressFeedback looks for the Selectable on its own object, so it goes on the root beside the
  // Button. Scaling the root takes the shadow and caption along, while the tint is aimed at the
  // face alone.
  c.root->addComponent<PressFeedback>();
  return b;
}

}  // namespace

std::shared_ptr<engine::Texture2D> roundedRect(Vector2 size, float radius) {
  const Key key{static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(radius), 0};
  return cached(key, [size, radius] {
    // A card of 200 by 60 gets 100 by 30 texels; the floor of 8 keeps tiny sizes from ending up
    // with no texels.
    const int w = std::max(8, static_cast<int>(size.x * kTexelsPerUnit));
    const int h = std::max(8, static_cast<int>(size.y * kTexelsPerUnit));
    auto t = engine::Texture2D::procedural(w, h, [=](int x, int y) {
      const float u = (static_cast<float>(x) + 0.5f) / w * size.x - size.x * 0.5f;
      const float v = (static_cast<float>(y) + 0.5f) / h * size.y - size.y * 0.5f;
      const float d = roundedDistance(u, v, size.x * 0.5f, size.y * 0.5f, radius);
      // One texel of soft edge.
      return Color(1, 1, 1, std::clamp(0.5f - d * kTexelsPerUnit, 0.0f, 1.0f));
    });
    t->wrapMode = engine::TextureWrapMode::Clamp;
    t->setName("Rounded Rect");
    return t;
  });
}

std::shared_ptr<engine::Texture2D> roundedOutline(Vector2 size, float radius, float thickness) {
  const Key key{static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(radius), -static_cast<int>(thickness)};
  return cached(key, [size, radius, thickness] {
    // Finer than a filled one, so a thin frame stays crisp.
    const int w = std::max(8, static_cast<int>(size.x));
    const int h = std::max(8, static_cast<int>(size.y));
    auto t = engine::Texture2D::procedural(w, h, [=](int x, int y) {
      const float u = (static_cast<float>(x) + 0.5f) / w * size.x - size.x * 0.5f;
      const float v = (static_cast<float>(y) + 0.5f) / h * size.y - size.y * 0.5f;
      const float d = roundedDistance(u, v, size.x * 0.5f, size.y * 0.5f, radius);
      // The first ramp ends the frame at the outer edge, the second at thickness inside it. With a
      // thickness of 3, d of -1.5 is solid, while 0 and -3 are half covered.
      const float a = std::min(std::clamp(0.5f - d, 0.0f, 1.0f), std::clamp(d + thickness + 0.5f, 0.0f, 1.0f));
      return Color(1, 1, 1, a);
    });
    t->wrapMode = engine::TextureWrapMode::Clamp;
    t->setName("Rounded Outline");
    return t;
  });
}

std::shared_ptr<engine::Texture2D> softShadow(Vector2 size, float radius, float blur) {
  const Key key{static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(radius), static_cast<int>(blur)};
  return cached(key, [size, radius, blur] {
    // The texture covers the card and a blur's width around it, the same size that card gives the
    // shadow object; the two must agree or the shadow is stretched.
    const Vector2 full{size.x + blur * 2, size.y + blur * 2};
    const int w = std::max(8, static_cast<int>(full.x * kTexelsPerUnit * 0.5f));
    const int h = std::max(8, static_cast<int>(full.y * kTexelsPerUnit * 0.5f));
    auto t = engine::Texture2D::procedural(w, h, [=](int x, int y) {
      const float u = (static_cast<float>(x) + 0.5f) / w * full.x - full.x * 0.5f;
      const float v = (static_cast<float>(y) + 0.5f) / h * full.y - full.y * 0.5f;
      const float d = roundedDistance(u, v, size.x * 0.5f, size.y * 0.5f, radius);
      // Full under the card, fading over the blur width outside it.
      const float k = std::clamp(1.0f - (d + blur * 0.35f) / blur, 0.0f, 1.0f);
      // For a blur of 14 the fade runs from 4.9 units inside the edge to 9.1 outside, so it is
      // gone before the texture ends at 14. The cubic eases both ends: at the edge itself k is
      // 0.65 and the alpha about 0.72.
      return Color(0, 0, 0, k * k * (3 - 2 * k));
    });
    t->wrapMode = engine::TextureWrapMode::Clamp;
    t->setName("Soft Shadow");
    return t;
  });
}

Card card(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
          const Color& colour, float radius, bool shadow) {
  Card c;
  c.root = uiObject(name, parent, anchor, position, size);
  if (shadow) {
    // Made before the face so that it lies behind it, and lowered by 6 units.
    GameObject* s = uiObject("Shadow", c.root, kCentre, {0, -kShadowDrop},
                             {size.x + kShadowBlur * 2, size.y + kShadowBlur * 2});
    image(s, kShadow, softShadow(size, radius, kShadowBlur));
  }
  c.face = panel(cover("Face", c.root), colour, roundedRect(size, radius));
  return c;
}

engine::Color captionColour(ButtonKind kind) {
  return kind == ButtonKind::Primary ? theme::kTextOnAccent : theme::kText;
}

engine::Button* styledButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                             Vector2 size, ButtonKind kind, const std::string& text, int fontSize) {
  engine::Button* b = makeButton(name, parent, anchor, position, size, kind);
  if (!text.empty())
    caption(&b->gameObject(), text, {.size = fontSize, .colour = captionColour(kind), .bold = true, .wrap = false});
  return b;
}

engine::Button* iconButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                           ButtonKind kind, std::shared_ptr<engine::Texture2D> picture, float pictureSize) {
  engine::Button* b = makeButton(name, parent, anchor, position, size, kind);
  // The picture is tinted with the caption's colour, which suits the white icons; one with colours
  // of its own would have them changed.
  icon("Icon", &b->gameObject(), kCentre, {0, 0}, {pictureSize, pictureSize}, std::move(picture), captionColour(kind));
  return b;
}

engine::Image* icon(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                    std::shared_ptr<engine::Texture2D> picture, const Color& colour) {
  return image(uiObject(name, parent, anchor, position, size), colour, std::move(picture));
}

engine::Text* text(const std::string& name, GameObject* parent, const std::string& shown, Vector2 anchor,
                   Vector2 position, Vector2 size, const TextStyle& style) {
  return label(uiObject(name, parent, anchor, position, size), shown, style);
}

engine::Slider* styledSlider(engine::GameObject* g, float width, float min, float max) {
  image(uiObject("Track", g, kCentre, {0, 0}, {width, 12}), theme::kSecondary, roundedRect({width, 12}, 6));
  engine::GameObject* fillArea = uiObject("Fill Area", g, kCentre, {0, 0}, {width, 12});
  engine::Image* fill =
      image(uiObject("Fill", fillArea, kCentre, {0, 0}, {0, 0}), theme::kAccent, roundedTexture(0.9f));
  // The knob spans the slide area's height; its width is its own.
  engine::GameObject* handleArea = uiObject("Handle Slide Area", g, kCentre, {0, 0}, {width - 30, 36});
  // The slide area is 30 narrower than the track, so the knob's middle stops 15 short of either
  // end and the knob, 36 wide, reaches 3 past it. The width has to be over 30.
  engine::Image* knob =
      image(uiObject("Handle", handleArea, kCentre, {0, 0}, {36, 0}), theme::kText, ringTexture(0, 1));
  panel(g, engine::Color(0, 0, 0, 0));
  auto* s = g->addComponent<engine::Slider>();
  s->setTargetGraphic(knob);
  s->setFillRect(&fill->rectTransform());
  s->setHandleRect(&knob->rectTransform());
  s->setMinValue(min);
  s->setMaxValue(max);
  return s;
}

}  // namespace content::widgets
