#pragma once
// The track's camera points, for laying them out in the scene editor. Does
// nothing while the game runs.

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace game {

class Track_Camera_Manager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> cameraList;

  // The editor's marks: a sphere at every point from the second on and lines
  // joining consecutive points from the second on. The first point is the
  // start view and is not drawn.
  struct Marks {
    std::vector<engine::Vector3> spheres;
    std::vector<std::pair<engine::Vector3, engine::Vector3>> lines;
  };
  static constexpr float kSphereRadius = 1.0f;  // metres
  static constexpr engine::Color kSphereColor{0, 1, 0, 1};
  static constexpr engine::Color kLineColor{1, 0.92156863f, 0.015686275f, 1};

  Marks marks() const;
};

}  // namespace game
