/*
 * Restarts an unscaled clock on each enable and maps it to an exponential fill.
 */
#include "content/garage_scene/detail/LoadingBar.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace content::detail {

void LoadingBar::onEnable() {
  elapsed_ = 0;
  if (engine::Image* b = bar.get()) b->setFillAmount(0);
}

void LoadingBar::update() {
  elapsed_ += engine::Time::unscaledDeltaTime();
  // At 0.6 seconds with the default setting this gives 1 - e^-3, about 0.95.
  if (engine::Image* b = bar.get()) b->setFillAmount(1.0f - std::exp(-3.0f * elapsed_ / secondsToNearlyFull));
}

}  // namespace content::detail
