#pragma once
// Marks the player's object on the minimap: an arrow that points along the
// object's heading, drawn over the other icons.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class PlayerMarker : public Component {
 public:
  // The marker most recently enabled, or null.
  static PlayerMarker* current();

  Color color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  // Canvas units.
  float size() const { return size_; }
  void setSize(float s) { size_ = s; }

  void onEnable() override;
  void onDisable() override;

 private:
  Color color_ = Color::white();
  float size_ = 16;
};

}  // namespace engine
