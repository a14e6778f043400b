/*
 * Recolours the swatches from the car tagged Player at each enable, so a changed car shows up on
 * the next opening.
 */
#include "content/garage_scene/detail/PaletteSwatches.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/garage/CarPartLoaders.h"

namespace content::detail {

void PaletteSwatches::onEnable() {
  engine::GameObject* car = engine::GameObject::findWithTag("Player");
  const auto* palette = car ? car->getComponentInChildren<game::Car_Color>(true) : nullptr;
  // No car or no palette counts as 0, which hides the buttons and keeps the loop from
  // dereferencing a null palette.
  const std::size_t count = palette ? palette->colors.size() : 0;
  for (std::size_t i = 0; i < swatches.size(); ++i) {
    if (engine::Image* s = swatches[i].get(); s && i < count) s->setColor(palette->colors[i].toColor());
    if (i < buttons.size())
      if (engine::GameObject* b = buttons[i].get()) b->setActive(i < count);
  }
}

}  // namespace content::detail
