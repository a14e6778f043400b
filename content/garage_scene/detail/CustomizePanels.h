#pragma once
// The part panels of the car screen's customisation tabs: priced slots for
// spoilers, roofs and rims (price, lock, owned mark, and an unlock dialog
// each), free swatches for neon and paint, decal buttons and the height
// slider. Each fills the card of its tab.

#include "content/garage_scene/detail/Screens.h"

namespace engine {
class GameObject;
}

namespace content::detail {

// parts: the tab's card; dialogs: where the unlock dialogs go (over the tabs).
void buildSpoilerPanel(engine::GameObject* card, engine::GameObject* dialogs, const MenuRef& menu);
void buildRimPanel(engine::GameObject* card, engine::GameObject* dialogs, const MenuRef& menu);
void buildRoofPanel(engine::GameObject* card, engine::GameObject* dialogs, const MenuRef& menu);
void buildNeonPanel(engine::GameObject* card, const MenuRef& menu);
void buildPaintPanel(engine::GameObject* card, const MenuRef& menu);
void buildSuspensionPanel(engine::GameObject* card);

}  // namespace content::detail
