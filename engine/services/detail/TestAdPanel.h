#pragma once
// The test ad on screen: a dark panel over everything, kept across scene
// loads, that names the ad's kind and unit, with a close button and, for the
// kinds with a reward, a countdown to it. Tapping the panel clicks the ad.
// Main thread.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class AdvertisingService;
class FullScreenAd;
class GameObject;
class Text;

namespace services_detail {

class TestAdPanel final : public Component {
 public:
  static constexpr int kSortingOrder = 30000;

  static GameObject* build(AdvertisingService& service, const FullScreenAd& ad, bool rewards);

  void update() override;

 private:
  AdvertisingService* service_ = nullptr;
  std::weak_ptr<const bool> serviceAlive_;
  Ref<Text> countdown_;
};

}  // namespace services_detail
}  // namespace engine
