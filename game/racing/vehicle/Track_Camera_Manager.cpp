/*
 * Walks the camera list once and returns positions without changing the scene; an empty entry gets
 * no sphere and leaves a gap in the line.
 */
#include "game/racing/vehicle/Track_Camera_Manager.h"

#include "engine/core/GameObject.h"

namespace game {

Track_Camera_Manager::Marks Track_Camera_Manager::marks() const {
  Marks m;
  for (std::size_t i = 1; i < cameraList.size(); ++i) {
    if (!cameraList[i]) continue;
    const engine::Vector3 p = cameraList[i]->transform().position();
    m.spheres.push_back(p);
    if (i + 1 < cameraList.size() && cameraList[i + 1])
      m.lines.emplace_back(p, cameraList[i + 1]->transform().position());
  }
  return m;
}

}  // namespace game
