#pragma once
// The banner of the ads manager: its controller with the identifier setter
// and moves of the view to the top or bottom edge, for buttons of a scene.

#include <string>

#include "game/ads/BannerViewController.h"

namespace game {

class BannerAdHandler : public BannerViewController {
 public:
  void SetAdUnitId(const std::string& id);
  // Nothing while there is no view.
  void changeBannerPositionToTop();
  void changeBannerPositionToBottom();
};

}  // namespace game
