#pragma once
// The paint panel's swatches show the displayed car's own palette: each time
// the panel opens, swatch i takes colour i of the car's Car_Color, and
// swatches past the palette are hidden.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace content::detail {

class PaletteSwatches : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> swatches;
  std::vector<engine::Ref<engine::GameObject>> buttons;  // hidden past the palette

  void onEnable() override;
};

}  // namespace content::detail
