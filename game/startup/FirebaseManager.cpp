#include "engine/core/GameObject.h"
#include "game/startup/FirebaseManager.h"

#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "game/startup/FirebaseRemoteConfigProvider.h"
#include "game/startup/MainThreadDispatcher.h"

namespace game {

engine::Ref<FirebaseManager> FirebaseManager::instance;
std::atomic<bool> FirebaseManager::initStarted{false};
std::atomic<bool> FirebaseManager::isInitialized{false};
std::atomic<bool> FirebaseManager::initFailed{false};
std::shared_ptr<IRemoteConfigProvider> FirebaseManager::remoteConfigProvider;
std::deque<FirebaseManager::PendingEvent> FirebaseManager::pendingEvents;

namespace {

// The text form of a value that goes as a text parameter.
std::string textOf(const std::any& v) {
  if (const auto* s = std::any_cast<std::string>(&v)) return *s;
  if (const auto* s = std::any_cast<const char*>(&v)) return *s ? *s : "";
  if (const auto* s = std::any_cast<std::string_view>(&v)) return std::string(*s);
  if (const auto* b = std::any_cast<bool>(&v)) return *b ? "true" : "false";
  if (const auto* c = std::any_cast<char>(&v)) return std::string(1, *c);
  if (const auto* n = std::any_cast<signed char>(&v)) return std::to_string(*n);
  if (const auto* n = std::any_cast<unsigned char>(&v)) return std::to_string(*n);
  if (const auto* n = std::any_cast<short>(&v)) return std::to_string(*n);
  if (const auto* n = std::any_cast<unsigned short>(&v)) return std::to_string(*n);
  if (const auto* n = std::any_cast<unsigned>(&v)) return std::to_string(*n);
  if (const auto* n = std::any_cast<unsigned long>(&v)) return std::to_string(*n);
  if (const auto* n = std::any_cast<long long>(&v)) return std::to_string(*n);
  if (const auto* n = std::any_cast<unsigned long long>(&v)) return std::to_string(*n);
  if (const auto* n = std::any_cast<long double>(&v)) return std::to_string(*n);
  return {};  // a type with no text form here
}

engine::AnalyticsParameter toParameter(const std::string& name, const std::any& v) {
  if (const auto* n = std::any_cast<std::int64_t>(&v)) return {name, *n};
  if (const auto* n = std::any_cast<std::int32_t>(&v)) return {name, static_cast<std::int64_t>(*n)};
  if (const auto* d = std::any_cast<double>(&v)) return {name, *d};
  if (const auto* f = std::any_cast<float>(&v)) return {name, static_cast<double>(*f)};
  if (!v.has_value()) return {name, std::string()};
  return {name, textOf(v)};
}

}  // namespace

void FirebaseManager::awake() {
  if (instance && instance.get() != this) {
    engine::destroy(&gameObject());
    return;
  }
  instance = this;
  engine::dontDestroyOnLoad(&gameObject());
  if (autoInitOnAwake) invoke(&FirebaseManager::InitializeFirebase, 1.0f);
}

void FirebaseManager::StartInit() { InitializeFirebase(); }

void FirebaseManager::InitializeFirebase() {
  if (initStarted.exchange(true)) return;
  try {
    engine::AnalyticsService::instance().checkAndFixDependencies([](const engine::DependencyAnswer& answer) {
      // The answer may come on the service's thread; the rest runs on the main one.
      MainThreadDispatcher::Enqueue([answer] {
        OnDependencies(answer.failed, answer.error, static_cast<int>(answer.status));
      });
    });
  } catch (const std::exception& e) {
    OnDependencies(true, e.what(), 0);
  }
}

void FirebaseManager::OnDependencies(bool failed, const std::string& error, int status) {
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
    isInitialized.store(true);
    engine::log::info("Firebase initialized successfully.");
    while (!pendingEvents.empty()) {
      PendingEvent event = std::move(pendingEvents.front());
      pendingEvents.pop_front();
      LogEvent(event.name, std::move(event.parameters));
    }
    remoteConfigProvider = std::make_shared<FirebaseRemoteConfigProvider>();
    remoteConfigProvider->Initialize();
  } catch (const std::exception& e) {
    engine::log::error(std::string("Firebase initialization failed: ") + e.what());
    initFailed.store(true);
  }
}

void FirebaseManager::LogEvent(const std::string& eventName, std::shared_ptr<EventParameters> parameters) {
  if (!isInitialized.load()) {
    if (initFailed.load()) return;
    engine::log::warning("Firebase not initialized yet \xE2\x80\x94 queuing event: " + eventName);
    pendingEvents.push_back({eventName, std::move(parameters)});
    return;
  }
  engine::AnalyticsService& analytics = engine::AnalyticsService::instance();
  if (!parameters) {
    analytics.logEvent(eventName);
    return;
  }
  std::vector<engine::AnalyticsParameter> list;
  list.reserve(parameters->size());
  for (const auto& [name, value] : *parameters) list.push_back(toParameter(name, value));
  analytics.logEvent(eventName, list);
}

void FirebaseManager::ResetForTesting() {
  initStarted.store(false);
  isInitialized.store(false);
  initFailed.store(false);
  remoteConfigProvider.reset();
  pendingEvents.clear();
  instance = nullptr;
}

}  // namespace game
