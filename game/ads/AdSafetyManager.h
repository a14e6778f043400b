#pragma once
// The registry of scene objects that must be out of the way while a
// full-screen ad is prepared and shown. When a flow starts it switches each
// registered object off, switches only its canvas off, or destroys it; when
// the countdown panel is dismissed it brings them back, re-creating
// destroyed objects from their template where asked to. Prepare and restore
// come in pairs however many flows overlap.
//
// One of the cross-scene singletons: the first manager stays (kept across
// scene loads unless Persistent is off), later ones remove their own object.
// Nothing creates it, so the boot scene holds it. Main thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class AdSafetyManager : public engine::Component {
 public:
  enum class Mode { DisableObject = 0, DestroyObject = 1, DisableCanvasOnly = 2 };

  struct Entry {
    std::uint64_t originalId = 0;
    Mode mode = Mode::DisableObject;
    // Empty once the manager has destroyed it.
    engine::Ref<engine::GameObject> currentObject;
    engine::Ref<engine::Canvas> canvasComponent;
    bool destroyIfSceneWillChange = false;
    bool reinstantiateAfterAd = false;
    std::shared_ptr<const engine::Prefab> templateForReinstantiate;
    engine::Ref<engine::GameObject> originalParent;
    int siblingIndex = 0;
    bool originalActive = true;
  };

  bool Persistent = true;

  static AdSafetyManager* Instance();

  // Nothing for an empty object or one already registered. Canvas mode wins
  // over destroy mode, also for an object without a canvas (which is then
  // switched off as a whole).
  void Register(engine::GameObject* go, bool disableAsCanvasIfPossible, bool destroyDuringAd,
                bool destroyIfSceneWillChange, bool reinstantiateAfterAd,
                std::shared_ptr<const engine::Prefab> templateForReinstantiate);
  // An entry whose object the manager destroyed and will re-create stays.
  void Unregister(engine::GameObject* go);
  int RegisteredCount() const { return static_cast<int>(entries.size()); }

  void PrepareForAdLoad(bool willSwitchScene);
  void RestoreAfterAdLoad();
  // Destroys every registered object that still exists and empties the
  // registry, in or out of an ad.
  void ForceDestroyAllManaged();

  void awake() override;
  void onDestroy() override;

 private:
  Entry* find(std::uint64_t id);
  void takeSnapshot();
  void removeDropped();

  // In registration order, which is the order of every pass.
  std::vector<Entry> entries;
  // Ids of the entries at the start of a pass: the registry may change while
  // objects are switched, destroyed or re-created.
  std::vector<std::uint64_t> snapshot;
  std::vector<std::uint64_t> dropped;
  std::vector<Entry> added;
  bool inAd = false;
};

}  // namespace game
