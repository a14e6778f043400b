#pragma once
// Starts the analytics and remote-configuration service once per run, switches
// collection on, sends named events with typed parameters (holding them back
// until the start-up has succeeded), then creates the remote-config provider.
// The first instance is kept across scene loads; later ones remove their own
// object. Its state is static and outlives every instance. Main thread.

#include <any>
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/startup/IRemoteConfigProvider.h"

namespace game {

// Parameter name -> value of any type, or an empty value; sent in this order.
// Integers of 32 or 64 bits go as integers, float and double as floating
// point, everything else as text.
using EventParameters = std::vector<std::pair<std::string, std::any>>;

class FirebaseManager : public engine::Component {
 public:
  // Start by itself 1 s of game time after creation.
  bool autoInitOnAwake = true;

  // Queued while the start-up is pending, dropped once it has failed. The
  // queue keeps the caller's map itself.
  static void LogEvent(const std::string& eventName, std::shared_ptr<EventParameters> parameters = nullptr);

  // Begins the start-up; does nothing once it has begun.
  void StartInit();

  static bool IsInitialized() { return isInitialized.load(); }
  static bool InitFailed() { return initFailed.load(); }
  // Empty until the start-up has succeeded.
  static IRemoteConfigProvider* RemoteConfigProvider() { return remoteConfigProvider.get(); }

  // Back to the state of a fresh run (tests only).
  static void ResetForTesting();

  void awake() override;

 private:
  struct PendingEvent {
    std::string name;
    std::shared_ptr<EventParameters> parameters;
  };

  void InitializeFirebase();
  static void OnDependencies(bool failed, const std::string& error, int status);

  static engine::Ref<FirebaseManager> instance;
  static std::atomic<bool> initStarted;
  static std::atomic<bool> isInitialized;
  static std::atomic<bool> initFailed;
  static std::shared_ptr<IRemoteConfigProvider> remoteConfigProvider;
  static std::deque<PendingEvent> pendingEvents;
};

}  // namespace game
