#pragma once
// The loading screen's bar: it fills in real time from the moment the
// screen shows, slowing as it nears the end, until the next scene takes
// over.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace content::detail {

class LoadingBar : public engine::Component {
 public:
  engine::Ref<engine::Image> bar;
  float secondsToNearlyFull = 0.6f;

  void onEnable() override;
  void update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace content::detail
