#pragma once
// Starts the analytics and remote-configuration service once per run, switches
// collection on, sends named events with typed parameters (holding them back
// until the start-up has succeeded), then creates the remote-config provider.
// The first instance is kept across scene loads; later ones remove their own
// object. Its state is static and outlives every instance: it lives as long as
// the engine, like the services it mirrors. Main thread.

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/startup/EventValue.h"
#include "game/startup/IRemoteConfigProvider.h"

namespace game {

class FirebaseManager : public engine::Component {
 public:
  // Start by itself 1 s of game time after creation.
  bool autoInitOnAwake = true;

  // Queued while the start-up is pending, dropped once it has failed. The
  // queue keeps the caller's map itself.
  static void LogEvent(const std::string& eventName, std::shared_ptr<EventParameters> parameters = nullptr);

  // Begins the start-up; does nothing once it has begun.
  void StartInit();

  static bool IsInitialized() { return state().isInitialized.load(); }
  static bool InitFailed() { return state().initFailed.load(); }
  // Empty until the start-up has succeeded.
  static IRemoteConfigProvider* RemoteConfigProvider() { return state().remoteConfigProvider.get(); }

  void awake() override;

 private:
  struct PendingEvent {
    std::string name;
    std::shared_ptr<EventParameters> parameters;
  };

  void InitializeFirebase();
  static void OnDependencies(bool failed, const std::string& error, int status);

  struct State {
    engine::Ref<FirebaseManager> instance;
    std::atomic<bool> initStarted{false};
    std::atomic<bool> isInitialized{false};
    std::atomic<bool> initFailed{false};
    std::shared_ptr<IRemoteConfigProvider> remoteConfigProvider;
    std::deque<PendingEvent> pendingEvents;
  };
  // The current engine's.
  static State& state();
};

}  // namespace game
