/*
 * Simulates analytics: dependency checks are answered from a script through callbacks_, and events
 * become JSON lines handed to events_, whose own thread writes them. The script is guarded by
 * scriptMutex_, while the switches and counters are atomics.
 */
#include "engine/services/AnalyticsService.h"

#include <chrono>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/prefs/SavedPrefs.h"

namespace engine {

namespace {
constexpr const char* kEventFileName = "analytics.jsonl";
}

const char* toString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Missing: return "Missing";
    case DependencyStatus::Disabled: return "Disabled";
    case DependencyStatus::UpdateRequired: return "UpdateRequired";
    case DependencyStatus::Unavailable: return "Unavailable";
  }
  // A value outside the enum is reported as Unavailable.
  return "Unavailable";
}

AnalyticsService& AnalyticsService::instance() { return engineState<AnalyticsService>(); }

AnalyticsService::AnalyticsService() : checkError_("Dependency check failed") {}

void AnalyticsService::checkAndFixDependencies(std::function<void(const DependencyAnswer&)> done) {
  dependencyChecks_.fetch_add(1);
  ScriptedOutcome outcome;
  DependencyAnswer answer;
  {
    std::lock_guard<std::mutex> hold(scriptMutex_);
    outcome = checkOutcome_;
    answer.status = checkStatus_;
    answer.error = checkError_;
  }
  if (outcome == ScriptedOutcome::Never || !done) return;
  answer.failed = outcome == ScriptedOutcome::Fail;
  // The scripted error text has a default, so it is cleared here to keep a successful answer from
  // carrying one.
  if (!answer.failed) answer.error.clear();
  callbacks_.post([done = std::move(done), answer] { done(answer); });
}

void AnalyticsService::scriptDependencyCheck(ScriptedOutcome outcome, DependencyStatus status,
                                             std::string error) {
  std::lock_guard<std::mutex> hold(scriptMutex_);
  checkOutcome_ = outcome;
  checkStatus_ = status;
  checkError_ = std::move(error);
}

void AnalyticsService::setEventFile(const std::filesystem::path& file) {
  events_.setPath(file);
  // Set after the path, so a thread that sees the flag also finds the path in place.
  fileChosen_.store(true);
}

std::filesystem::path AnalyticsService::eventFile() {
  if (!fileChosen_.load()) {
    // The prefs store is the main thread's; the first event is normally
    // logged there, long after the store has been opened.
    const std::filesystem::path& prefs = SavedPrefs::store().path();
    std::filesystem::path dir = prefs.empty() ? SavedPrefs::defaultPath().parent_path() : prefs.parent_path();
    // Storing the default fixes it: later calls return this path even if the prefs store moves.
    setEventFile(dir / kEventFileName);
  }
  return events_.path();
}

void AnalyticsService::setCollectionEnabled(bool on) {
  // exchange() returns the old value, so only a change from off to on starts a session; switching
  // on twice logs nothing more.
  if (collection_.exchange(on) || !on) return;
  std::error_code ec;
  // Must be asked before session_start is queued, because writing that line creates the file. A
  // new folder gets two events, a later session one.
  if (!std::filesystem::exists(eventFile(), ec)) logEvent(kFirstOpenEvent);
  logEvent(kSessionStartEvent);
}

void AnalyticsService::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!collection_.load()) return;
  nlohmann::ordered_json line;
  line["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  line["event"] = name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) {
    // The visitor keeps the held type, so numbers stay JSON numbers. A repeated name keeps its
    // first position but takes the last value.
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  line["params"] = std::move(params);
  // Called for its effect: it chooses the default file if none is set, before append() attaches
  // the path to the line.
  eventFile();
  // Invalid UTF-8 in a name or text is replaced, never refused.
  events_.append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  // Counts events queued, not yet necessarily written; flushEvents() waits for the disk.
  eventsLogged_.fetch_add(1);
}

}  // namespace engine
