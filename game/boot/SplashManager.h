#pragma once
// Asks the ads facade for the splash interstitial and loads the next scene
// when it is over (at once when no ad shows).

#include <string>

#include "engine/core/Component.h"

namespace game {

class SplashManager : public engine::Component {
 public:
  std::string sceneName = "Garage";

  void start() override;
};

}  // namespace game
