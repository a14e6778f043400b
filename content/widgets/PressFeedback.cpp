#include "content/widgets/PressFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace content::widgets {

void PressFeedback::lateUpdate() {
  const auto* s = getComponent<engine::Selectable>();
  const float k = s && s->currentState() == engine::SelectionState::Pressed ? kPressedScale : 1.0f;
  if (transform().localScale().x != k) transform().setLocalScale({k, k, 1});
}

// A button hidden while held comes back at its size.
void PressFeedback::onDisable() { transform().setLocalScale({1, 1, 1}); }

}  // namespace content::widgets
