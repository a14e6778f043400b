/*
 * Copies source's string into the Text found through getComponent, writing only on a change; an
 * unset source leaves the label alone.
 */
#include "content/garage_scene/detail/LiveText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace content::detail {

void LiveText::refresh() {
  if (!source) return;
  if (auto* t = getComponent<engine::Text>()) {
    std::string now = source();
    if (now != t->text()) t->setText(std::move(now));
  }
}

}  // namespace content::detail
