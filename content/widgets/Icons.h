#pragma once
// Pictures drawn by code for the screens: the coin, the lock, the medals,
// arrows, the settings cog and the play mark. Each is made once per engine
// run and shared; they are square with a transparent background. The coin,
// lock and medals carry their own colours (shown with a white image
// colour); the arrows, cog and play mark are white, for the image to tint.

#include <memory>

namespace engine {
class Texture2D;
}

namespace content::widgets {

enum class Medal { Gold, Silver, Bronze, None };
enum class ArrowDirection { Left, Right };

std::shared_ptr<engine::Texture2D> coinIcon();
std::shared_ptr<engine::Texture2D> lockIcon();
// None is the empty slot: a faint ring without a ribbon.
std::shared_ptr<engine::Texture2D> medalIcon(Medal medal);
std::shared_ptr<engine::Texture2D> arrowIcon(ArrowDirection direction);
std::shared_ptr<engine::Texture2D> cogIcon();
std::shared_ptr<engine::Texture2D> playIcon();

}  // namespace content::widgets
