#pragma once
// Registers its object with the ad-time registry, so that the object is out
// of the way while a full-screen ad is prepared and shown: switched off (the
// default), only its canvas switched off, or destroyed and, when asked,
// re-created from a template after the ad. It registers when created, or
// when it starts with RegisterInStart, and unregisters when destroyed.
// Without a registry it warns once and the object stays as it is.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Prefab;
}

namespace game {

class AdSafetyAssigner : public engine::Component {
 public:
  bool DisableCanvasIfPossible = false;
  bool DestroyDuringAd = false;
  bool ReinstantiateAfterAd = false;
  std::shared_ptr<const engine::Prefab> TemplateForReinstantiate;
  bool DestroyIfSceneWillChange = false;
  bool RegisterInStart = false;

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void RegisterToManager();
};

}  // namespace game
