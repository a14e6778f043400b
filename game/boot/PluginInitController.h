#pragma once
// The boot scene's sequence: gathers consent, starts analytics and the
// remote configuration, wakes the ads root so the ads SDK starts, shows its
// progress bar for at least a minimum time and then loads the next scene.
// Every step has a time-out; one that runs out is logged and the next
// starts, so the boot never stops. All waits are in real time. It keeps the
// screen awake while it lives.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class ConsentController;
class FirebaseManager;

class PluginInitController : public engine::Component {
 public:
  // Each step is skipped, with a warning, when its reference is empty.
  engine::Ref<ConsentController> consentController;
  float consentTimeoutSeconds = 30;
  engine::Ref<FirebaseManager> firebaseManager;
  float firebaseTimeoutSeconds = 10;
  // Inactive until the ads step wakes it.
  engine::Ref<engine::GameObject> adsAdapterRoot;
  float adsTimeoutSeconds = 8;
  // Loaded at the end; when empty, the build index below.
  std::string nextSceneName;
  int nextSceneBuildIndex = 1;
  // Least real time from start to the load.
  float minDisplaySeconds = 1;
  engine::Ref<engine::Slider> loadingSlider;

  void start() override;
  void onDestroy() override;

 private:
  engine::Sequence RunBootSequence();
  // The condition lives in the calling sequence, which outlives this one.
  engine::Sequence WaitFor(const std::function<bool()>& condition, float timeoutSeconds, const char* stepName);
  void SetProgress(float value);

  int _prevSleepTimeout = 0;
  float _startTime = 0;
  bool started_ = false;
};

}  // namespace game
