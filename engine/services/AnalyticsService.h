#pragma once
// The simulated analytics service: a dependency check, a collection switch and
// named events with typed parameters, each event written as one JSON line
// {"time":..., "event":..., "params":{...}} (parameters in the order given) to
// a file in the user's data folder. One per engine (instance() is the
// current engine's, kept across scene loads); any thread.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/AnalyticsEventLog.h"
#include "engine/services/ServiceCallbacks.h"

namespace engine {

enum class DependencyStatus { Available, Missing, Disabled, UpdateRequired, Unavailable };

// The service's name of a status, as it reports it ("Available", "Missing", ...).
const char* toString(DependencyStatus status);

struct AnalyticsParameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};

// The answer of an asynchronous call: failed answers carry the error text.
struct DependencyAnswer {
  bool failed = false;
  std::string error;
  DependencyStatus status = DependencyStatus::Available;
};

class AnalyticsService {
 public:
  static AnalyticsService& instance();

  AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  ServiceCallbacks& callbacks() { return callbacks_; }

  // Checks (and, on a phone, would repair) what the service needs; answers
  // through callbacks() as scripted.
  void checkAndFixDependencies(std::function<void(const DependencyAnswer&)> done);
  // Scripts the next checks: Succeed answers `status`; Fail answers a failed
  // check with `error`; Never does not answer.
  void scriptDependencyCheck(ScriptedOutcome outcome, DependencyStatus status = DependencyStatus::Available,
                             std::string error = "Dependency check failed");
  int dependencyChecks() const { return dependencyChecks_.load(); }

  // The events the service logs by itself when collection is switched on:
  // the first in a data folder's life, then one for every session.
  static constexpr const char* kFirstOpenEvent = "first_open";
  static constexpr const char* kSessionStartEvent = "session_start";

  // Off until switched on; events logged while off are dropped. Switching it
  // on starts a session: "first_open" when the event file does not exist
  // yet, then "session_start".
  void setCollectionEnabled(bool on);
  bool collectionEnabled() const { return collection_.load(); }

  void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
  std::uint64_t eventsLogged() const { return eventsLogged_.load(); }

  // Where events go; unset, it is "analytics.jsonl" next to the saved
  // preferences' database (or in the default data folder when none is open).
  void setEventFile(const std::filesystem::path& file);
  std::filesystem::path eventFile();
  // Waits until every logged event is on disk (bounded, real time).
  bool flushEvents(double timeoutSeconds = 10.0) { return events_.flush(timeoutSeconds); }

 private:
  AnalyticsEventLog events_;
  std::atomic<bool> collection_{false};
  std::atomic<bool> fileChosen_{false};
  std::atomic<int> dependencyChecks_{0};
  std::atomic<std::uint64_t> eventsLogged_{0};
  mutable std::mutex scriptMutex_;
  ScriptedOutcome checkOutcome_ = ScriptedOutcome::Succeed;
  DependencyStatus checkStatus_ = DependencyStatus::Available;
  std::string checkError_;
  // Last, so that it is destroyed first: its worker finishes the jobs while
  // the members they use still live.
  ServiceCallbacks callbacks_;
};

}  // namespace engine
