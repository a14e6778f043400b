#pragma once
// The ads root of the boot scene, switched off until the boot sequence
// switches it on: the ads facade with its ads manager (the stored ads
// configuration and one handler per ad kind), the pre-ad countdown panel,
// the failure panel of rewarded ads and the banner background, over
// everything else on a canvas of its own. The ad-time registry is a root
// object of its own beside it.

namespace engine {
class GameObject;
}

namespace game {
class AdsAdapter;
class AdSafetyManager;
}  // namespace game

namespace content {

struct AdsRoot {
  engine::GameObject* root = nullptr;  // inactive
  game::AdsAdapter* facade = nullptr;
  game::AdSafetyManager* safety = nullptr;
};

AdsRoot buildAdsRoot();

}  // namespace content
