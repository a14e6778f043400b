#pragma once
// Something shown on the minimap: a coloured icon that follows a target
// transform (its own object's by default). The icon shows once renderDelay
// seconds (game time) have passed since the entity was enabled, so it does
// not flash at a stale place; it turns with the target's heading when asked.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Transform;

class MapEntity : public Component {
 public:
  MapEntity();

  // Entities that are active and enabled, in the order they were enabled.
  static const std::vector<MapEntity*>& all();

  Transform* target() const;
  void setTarget(Transform* t);
  const std::string& label() const { return label_; }
  void setLabel(std::string label) { label_ = std::move(label); }
  // Interactable icons raise onClick when clicked on the map.
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // Outside the map: shown at its edge (at offScreenSize) or hidden.
  bool clampToEdge() const { return clampToEdge_; }
  void setClampToEdge(bool on) { clampToEdge_ = on; }
  // When the target is destroyed, this entity is destroyed too; otherwise
  // its icon just stops showing.
  bool destroyWithTarget() const { return destroyWithTarget_; }
  void setDestroyWithTarget(bool on) { destroyWithTarget_ = on; }
  // Seconds.
  float renderDelay() const { return renderDelay_; }
  void setRenderDelay(float s) { renderDelay_ = s < 0 ? 0 : s; }
  bool rotateWithTarget() const { return rotateWithTarget_; }
  void setRotateWithTarget(bool on) { rotateWithTarget_ = on; }
  Color color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  // Icon sizes in canvas units.
  float size() const { return size_; }
  void setSize(float s) { size_ = s; }
  float offScreenSize() const { return offScreenSize_; }
  void setOffScreenSize(float s) { offScreenSize_ = s; }

  // Whether the icon may show now (a live target, the delay over).
  bool readyToShow() const;

  UiEvent<> onClick;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  Ref<GameObject> target_;
  bool hadTarget_ = false;
  std::string label_;
  bool interactable_ = true;
  bool clampToEdge_ = false;
  bool destroyWithTarget_ = false;
  float renderDelay_ = 0;
  bool rotateWithTarget_ = false;
  Color color_ = Color::white();
  float size_ = 10;
  float offScreenSize_ = 8;
  float enabledAt_ = 0;
};

}  // namespace engine
