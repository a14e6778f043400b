/*
 * Runs the service start-up on static state shared by every instance. InitializeFirebase claims
 * the one start and asks for the dependency check, whose answer is posted to the main thread for
 * OnDependencies. On success that switches collection on, sends the queued events in order and
 * then creates the remote-config provider. LogEvent reads the same flags to decide whether to
 * send, queue or drop.
 */
#include "game/startup/FirebaseManager.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/AnalyticsService.h"
#include "game/startup/FirebaseRemoteConfigProvider.h"

namespace game {

FirebaseManager::State& FirebaseManager::state() { return engine::engineState<State>(); }

void FirebaseManager::awake() {
  auto& instance = state().instance;
  if (instance && instance.get() != this) {
    // Returning here also keeps a duplicate from scheduling a start of its own.
    engine::destroy(&gameObject());
    return;
  }
  instance = this;
  engine::dontDestroyOnLoad(&gameObject());
  if (autoInitOnAwake) invoke(&FirebaseManager::InitializeFirebase, 1.0f);
}

void FirebaseManager::StartInit() { InitializeFirebase(); }

void FirebaseManager::InitializeFirebase() {
  // Tests and sets the flag in one step, so the timer and StartInit() together still cause one
  // check. The flag is not cleared after a failure, so there is no second attempt.
  if (state().initStarted.exchange(true)) return;
  try {
    engine::AnalyticsService::instance().checkAndFixDependencies([](const engine::DependencyAnswer& answer) {
      // The answer may come on the service's thread; the rest resumes on the
      // main one, whether or not the scene holds a dispatcher.
      engine::postToMainThread([answer] {
        OnDependencies(answer.failed, answer.error, static_cast<int>(answer.status));
      });
    });
  } catch (const std::exception& e) {
    // A throw from the call itself is treated like a failed answer; the status 0 is not looked at,
    // because the failed branch returns first.
    OnDependencies(true, e.what(), 0);
  }
}

void FirebaseManager::OnDependencies(bool failed, const std::string& error, int status) {
  State& s = state();
  auto& initFailed = s.initFailed;
  if (failed) {
    engine::log::error("Firebase initialization failed: " + error);
    initFailed.store(true);
    return;
  }
  try {
    const auto dependency = static_cast<engine::DependencyStatus>(status);
    if (dependency != engine::DependencyStatus::Available) {
      engine::log::error(std::string("Could not resolve Firebase dependencies: ") + engine::toString(dependency));
      initFailed.store(true);
      return;
    }
    engine::AnalyticsService::instance().setCollectionEnabled(true);
    // Must be set before the loop below: while it is false LogEvent queues, so each event taken
    // out would go straight back in and the loop would not end.
    s.isInitialized.store(true);
    engine::log::info("Firebase initialized successfully.");
    while (!s.pendingEvents.empty()) {
      PendingEvent event = std::move(s.pendingEvents.front());
      s.pendingEvents.pop_front();
      LogEvent(event.name, std::move(event.parameters));
    }
    s.remoteConfigProvider = std::make_shared<FirebaseRemoteConfigProvider>();
    // The provider can be reached from here on, but its fetch may still be running, so readers
    // check IsReady() for that.
    s.remoteConfigProvider->Initialize();
  } catch (const std::exception& e) {
    engine::log::error(std::string("Firebase initialization failed: ") + e.what());
    initFailed.store(true);
  }
}

void FirebaseManager::LogEvent(const std::string& eventName, std::shared_ptr<EventParameters> parameters) {
  State& s = state();
  if (!s.isInitialized.load()) {
    if (s.initFailed.load()) return;
    engine::log::warning("Firebase not initialized yet \xE2\x80\x94 queuing event: " + eventName);
    // The parameters are shared, not copied, so a change the caller makes before the queue is sent
    // shows up in the event.
    s.pendingEvents.push_back({eventName, std::move(parameters)});
    return;
  }
  engine::AnalyticsService& analytics = engine::AnalyticsService::instance();
  if (!parameters) {
    analytics.logEvent(eventName);
    return;
  }
  std::vector<engine::AnalyticsParameter> list;
  list.reserve(parameters->size());
  for (const auto& [name, value] : *parameters) list.push_back({name, value.sent()});
  analytics.logEvent(eventName, list);
}

}  // namespace game
