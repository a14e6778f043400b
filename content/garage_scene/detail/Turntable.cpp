/*
 * Turns the platter and the tagged car by the same angle about the same centre each frame, so the
 * car does not slide on the disc.
 */
#include "content/garage_scene/detail/Turntable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace content::detail {

void Turntable::update() {
  const float angle = degreesPerSecond * engine::Time::deltaTime();
  // With no time passed or no speed, the tag search is skipped too.
  if (angle == 0.0f) return;
  const engine::Vector3 centre = transform().position();
  if (engine::GameObject* p = platter.get()) p->transform().rotateAround(centre, engine::Vector3::up(), angle);
  // The garage replaces its car on every browse.
  if (!car_ || car_->destroying()) car_ = engine::GameObject::findWithTag("Player");
  if (engine::GameObject* car = car_.get()) car->transform().rotateAround(centre, engine::Vector3::up(), angle);
}

}  // namespace content::detail
