#pragma once
// A top-down map drawn on a canvas (usually in a corner of the race HUD). It
// centres on its target (the player's car; without one, the player marker's
// object, else the world origin), north up: world +Z points up the map and
// +X to the right. Map entities show as icons; an entity outside the map
// shows at the edge when it asks for that, else not at all.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MapEntity;
class Transform;

// Where an entity's icon goes, relative to the map's centre (canvas units).
// A piece of the outline inside the map, relative to its centre (canvas units).
struct MapLineSegment {
  Vector2 from, to;
};

struct MapIconPlacement {
  bool visible = false;
  bool atEdge = false;
  Vector2 position;
  float size = 0;          // canvas units
  float rotationDeg = 0;   // clockwise on screen, 0 points up
};

class MiniMap : public Graphic, public IPointerClickHandler {
 public:
  MiniMap();

  // The map most recently enabled, or null.
  static MiniMap* active();
  // A map object of the given size (canvas units) in the top-right corner of
  // a canvas (or any rectangle), 16 units from the edges.
  static MiniMap* create(Transform& parent, float size = 220.0f);

  Transform* target() const;
  void setTarget(Transform* t);
  // World metres across the map's width.
  float viewSize() const { return viewSize_; }
  void setViewSize(float metres) { viewSize_ = metres > 1.0f ? metres : 1.0f; }
  bool showLabels() const { return showLabels_; }
  void setShowLabels(bool on) { showLabels_ = on; }

  // A closed line drawn under the icons (a track's course): world points as
  // (x, z), joined in order and back to the first; empty draws none.
  const std::vector<Vector2>& outline() const { return outline_; }
  void setOutline(std::vector<Vector2> worldXZ) { outline_ = std::move(worldXZ); }
  Color outlineColor() const { return outlineColor_; }
  void setOutlineColor(const Color& c) { outlineColor_ = c; }
  // Canvas units.
  float outlineWidth() const { return outlineWidth_; }
  void setOutlineWidth(float w) { outlineWidth_ = w > 0 ? w : 0; }
  // The outline's pieces that fall inside the map's circle, cut at its edge.
  std::vector<MapLineSegment> visibleOutline() const;

  // The world point the map centres on.
  Vector3 centre() const;
  MapIconPlacement placeIcon(const MapEntity& entity) const;

  void paint(UiPainter& painter) const override;
  // Interactable icons under the pointer raise their entity's onClick.
  void onPointerClick(PointerEventData& e) override;

  void onEnable() override;
  void onDisable() override;

 private:
  Ref<GameObject> target_;
  float viewSize_ = 300.0f;
  bool showLabels_ = false;
  std::vector<Vector2> outline_;
  Color outlineColor_{0.85f, 0.87f, 0.9f, 0.8f};
  float outlineWidth_ = 5.0f;
};

}  // namespace engine
