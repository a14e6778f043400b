/*
 * Passes the object's ad-time options to the AdSafetyManager, from awake or from start depending
 * on RegisterInStart, and withdraws the object when it is destroyed.
 */
#include "game/ads/AdSafetyAssigner.h"

#include "engine/core/Log.h"
#include "game/ads/AdSafetyManager.h"

namespace game {

void AdSafetyAssigner::awake() {
  if (!RegisterInStart) RegisterToManager();
}

void AdSafetyAssigner::start() {
  if (RegisterInStart) RegisterToManager();
}

void AdSafetyAssigner::onDestroy() {
  // The manager may already be gone, and then there is nothing to withdraw from.
  if (AdSafetyManager* manager = AdSafetyManager::Instance()) manager->Unregister(&gameObject());
}

void AdSafetyAssigner::RegisterToManager() {
  AdSafetyManager* manager = AdSafetyManager::Instance();
  if (!manager) {
    engine::log::warning("[AdSafetyAssigner] AdSafetyManager not found. Please add one to a bootstrap scene.", this);
    return;
  }
  manager->Register(&gameObject(), DisableCanvasIfPossible, DestroyDuringAd, DestroyIfSceneWillChange,
                    ReinstantiateAfterAd, TemplateForReinstantiate);
}

}  // namespace game
