#pragma once
// The older colour scheme, kept beside the paint palette under its own keys:
// the picker writes "TruckColor" + the saved "TruckID" and colours the
// displayed car's first ColorLoader; a loader colours its material with the
// saved "TruckColor" + CarID when that is 0..7.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
}

namespace game {

class ColorPicker : public engine::Component {
 public:
  std::vector<engine::Color> Colors;

  void SetColor(int id);
};

class ColorLoader : public engine::Component {
 public:
  std::vector<engine::Color> Colors;
  std::shared_ptr<engine::Material> mat;
  std::string CarID;

  void start() override;
};

}  // namespace game
