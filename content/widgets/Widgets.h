#pragma once
// The widget builders every scene and HUD is made of. uiObject and cover make
// a UI object under a parent; the others put a widget on an object they are
// given and hand it back for the scene to wire up. Sizes and positions are in
// canvas units.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Texture2D;
}  // namespace engine

namespace content::widgets {

// The middle of the parent, where an anchor sits unless told otherwise.
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// Anchors the object at one point of its parent (0..1 on each axis), offset
// from it by position, sized size.
engine::RectTransform* place(engine::GameObject* g, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);

// A new UI object under parent, placed as place does.
engine::GameObject* uiObject(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);

// A new UI object that covers its parent.
engine::GameObject* cover(const std::string& name, engine::GameObject* parent);

// An image that takes the pointer: it can be pressed, and it keeps the
// pointer from what lies under it.
engine::Image* panel(engine::GameObject* on, const engine::Color& colour,
                     std::shared_ptr<engine::Texture2D> sprite = nullptr);

// An image that lets the pointer through to what lies under it.
engine::Image* image(engine::GameObject* on, const engine::Color& colour,
                     std::shared_ptr<engine::Texture2D> sprite = nullptr);

struct TextStyle {
  int size = 14;
  engine::Color colour = engine::Color::white();
  engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
};

// Text on the object. Text never takes the pointer, so a label over a button
// leaves the press to the button.
engine::Text* label(engine::GameObject* on, std::string text, const TextStyle& style);

// A label on a new child that covers the object: a button's or a panel's caption.
engine::Text* caption(engine::GameObject* on, std::string text, const TextStyle& style,
                      const std::string& name = "Text");

// A button on the object: a panel of the colour, which the button tints, and
// its caption.
engine::Button* button(engine::GameObject* on, const engine::Color& colour, std::string text,
                       const TextStyle& style);

// Calls down when a pointer presses the object and up when it lets go.
void onPress(engine::GameObject* on, std::function<void()> down, std::function<void()> up);

// White between two radii (fractions of the half size), soft at both edges;
// inner 0 gives a disc.
std::shared_ptr<engine::Texture2D> ringTexture(float inner, float outer);

// A white rectangle with rounded corners (radius a fraction of the half
// size) and, when rim > 0, a brighter edge that wide; for pads and panels.
std::shared_ptr<engine::Texture2D> roundedTexture(float radius, float rim = 0);

}  // namespace content::widgets
