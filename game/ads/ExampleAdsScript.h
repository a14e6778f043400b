#pragma once
// A walk through the ads facade's banner, interstitial and rewarded calls and
// one analytics event, for whoever starts it; nothing in the game does.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace game {

class ExampleAdsScript : public engine::Component {
 public:
  // Waits in game time.
  engine::Sequence adsDemoExample();
};

}  // namespace game
