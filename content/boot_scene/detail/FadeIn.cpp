/*
 * Fades the veil by unscaled time, so a paused game clock does not hold it up, then destroys the
 * veil's object and this component.
 */
#include "content/boot_scene/detail/FadeIn.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace content::boot_detail {

void FadeIn::update() {
  engine::Image* image = veil.get();
  if (!image) return;
  elapsed_ += engine::Time::unscaledDeltaTime();
  // 0.1 s gives 1 - 0.1 / 0.25 = 0.6; the floor stops a long frame going below zero.
  const float left = std::max(0.0f, 1.0f - elapsed_ / kSeconds);
  image->setAlphaFactor(left);
  if (left > 0) return;
  engine::destroy(&image->gameObject());
  engine::destroy(this);
}

}  // namespace content::boot_detail
