#pragma once
// Owns the banner view of one ad unit: the first load creates the view at the
// top of the screen in the standard banner size, later loads load again into
// it; shows, hides and destroys it, and logs its events. A failed load is
// not retried.
//
// Main thread. The view's events are handed to the main-thread queue before
// they are logged.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/BannerView.h"

namespace game {

class BannerViewController : public engine::Component {
 public:
  // Moved to the top or bottom edge by the banner handler.
  std::shared_ptr<engine::BannerView> _bannerView;

  void CreateBannerView();
  void LoadAd();
  void ShowAd();
  void HideAd();
  void DestroyAd();
  void LogResponseInfo();

 protected:
  std::string adUnitId;

 private:
  void RegisterEventHandlers(engine::BannerView& view);
};

}  // namespace game
