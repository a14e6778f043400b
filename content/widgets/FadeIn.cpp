/*
 * Restarts the fade when its object is enabled and then, frame by frame, sets one alpha factor on
 * the graphics beneath it until it reaches 1.
 */
#include "content/widgets/FadeIn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace content::widgets {

void FadeIn::onEnable() {
  elapsed_ = 0;
  apply(0);
}

void FadeIn::lateUpdate() {
  if (elapsed_ >= kSeconds) return;
  elapsed_ += engine::Time::unscaledDeltaTime();
  apply(std::min(1.0f, elapsed_ / kSeconds));
}

// The toggles must come second, because the first loop has just given their checkmarks the same
// alpha as the rest.
void FadeIn::apply(float alpha) {
  for (engine::Graphic* g : gameObject().getComponentsInChildren<engine::Graphic>(true)) g->setAlphaFactor(alpha);
  // A switch's checkmark shows whether it is on: an off one stays hidden.
  for (engine::Toggle* t : gameObject().getComponentsInChildren<engine::Toggle>(true))
    if (engine::Graphic* mark = t->graphic()) mark->setAlphaFactor(t->isOn() ? alpha : 0.0f);
}

}  // namespace content::widgets
