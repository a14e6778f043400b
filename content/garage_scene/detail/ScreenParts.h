#pragma once
// Pieces the garage's screens share: the coin chip, a screen's header with
// its back button, modal dialogs, the watch-an-ad button, and button
// bindings that click.

#include <functional>
#include <string>

#include "content/widgets/Styled.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {
class MainUtility;
}

namespace content::detail {

// A gold coin and the total in a dark chip; gives the label.
engine::Text* coinChip(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                       engine::Vector2 position);

// A back arrow at the top left and the heading beside it; gives the button.
engine::Button* screenHeader(engine::GameObject* screen, const std::string& heading);

struct Dialog {
  engine::GameObject* root = nullptr;  // the shade over the screen, hidden
  engine::GameObject* box = nullptr;
  engine::Text* message = nullptr;
};

// A modal: a shade over the parent with a card holding a heading and a message.
Dialog dialog(const std::string& name, engine::GameObject* parent, engine::Vector2 size, const std::string& heading,
              const std::string& message);

// "+1000" with a play mark: the rewarded ad's coins.
engine::Button* adButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size);

// Every button clicks first, then acts.
void bind(engine::Button* button, const engine::Ref<game::MainUtility>& menu, std::function<void()> action);

}  // namespace content::detail
