#pragma once
// The themed pieces of the menu screens, built from the plain widgets:
// rounded cards with a soft drop shadow, buttons that darken and shrink a
// little while pressed, and icons.

#include <memory>
#include <string>

#include "content/widgets/Theme.h"
#include "content/widgets/Widgets.h"

namespace engine {
class Button;
class Image;
class Slider;
class Texture2D;
}  // namespace engine

namespace content::widgets {

// A rounded rectangle of this size in canvas units, white for an image to
// tint; shared between callers of the same size.
std::shared_ptr<engine::Texture2D> roundedRect(engine::Vector2 size, float radius);
// Only the edge of such a rectangle, thickness canvas units wide: a frame
// that marks what is chosen.
std::shared_ptr<engine::Texture2D> roundedOutline(engine::Vector2 size, float radius, float thickness);
// The soft shadow such a rectangle casts, black with alpha, blur canvas
// units wider on every side.
std::shared_ptr<engine::Texture2D> softShadow(engine::Vector2 size, float radius, float blur);

struct Card {
  engine::GameObject* root = nullptr;  // content goes here, drawn over the face
  engine::Image* face = nullptr;       // takes the pointer
};

// A rounded card with its shadow: the object holds a "Shadow" child and a
// "Face" child, in that order.
Card card(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 position,
          engine::Vector2 size, const engine::Color& colour, float radius = theme::kRadius, bool shadow = true);

enum class ButtonKind {
  Primary,    // accent, dark caption
  Secondary,  // slate, white caption
  Ghost,      // a panel of the card colour, white caption
};

// A themed button with a caption (which may be empty).
engine::Button* styledButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, ButtonKind kind, const std::string& text,
                             int fontSize = theme::kButtonSize);

// A themed button showing an icon (white icons take the caption colour).
engine::Button* iconButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, ButtonKind kind,
                           std::shared_ptr<engine::Texture2D> picture, float pictureSize);

// A picture that lets the pointer through.
engine::Image* icon(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, std::shared_ptr<engine::Texture2D> picture,
                    const engine::Color& colour = engine::Color::white());

// A text label on a new object.
engine::Text* text(const std::string& name, engine::GameObject* parent, const std::string& shown,
                   engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, const TextStyle& style);

// A themed slider filling g, which is width canvas units wide: a slate track,
// an accent fill and a round white knob; the whole of g takes the pointer.
engine::Slider* styledSlider(engine::GameObject* g, float width, float min, float max);

// The caption colour of a kind of button.
engine::Color captionColour(ButtonKind kind);

}  // namespace content::widgets
