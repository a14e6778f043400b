#pragma once
// Shows what a function gives, refreshed after every frame: a dialog's line
// that names the car or track the player pressed.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace content::detail {

class LiveText : public engine::Component {
 public:
  std::function<std::string()> source;

  void onEnable() override { refresh(); }
  void lateUpdate() override { refresh(); }

 private:
  void refresh();
};

}  // namespace content::detail
