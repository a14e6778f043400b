#pragma once
// The simulated remote-configuration service. A fetch reads the local JSON
// document (an object of key -> value; texts are taken as they are, other
// values as their compact JSON text) into the fetched set; activate makes
// the fetched set the one that reads see. A failed fetch keeps the values the
// service already holds. One per engine (instance() is the current engine's,
// kept across scene loads); any thread.
//
// The document is the file set with setDocumentPath, else the one given as
// "--remote-config=PATH" on the command line; with neither there is nothing
// to fetch and a fetch succeeds with no values.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/JsonReader.h"
#include "engine/services/ServiceCallbacks.h"

namespace engine {

struct RemoteConfigAnswer {
  bool failed = false;
  std::string error;
  bool activated = false;  // activate only: whether a new set took effect
};

class RemoteConfigService {
 public:
  static RemoteConfigService& instance();

  RemoteConfigService() = default;
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  ServiceCallbacks& callbacks() { return callbacks_; }

  void setDocumentPath(const std::filesystem::path& file);
  // The document a fetch reads now (empty when none is set).
  std::filesystem::path documentPath() const;
  void setLimits(const JsonLimits& limits);

  // Fetches unless a fetch succeeded less than `cacheAgeSeconds` ago (real
  // time); zero always fetches.
  void fetch(double cacheAgeSeconds, std::function<void(const RemoteConfigAnswer&)> done);
  void activate(std::function<void(const RemoteConfigAnswer&)> done);
  // Succeed does the real work; Fail answers a failure with `error`; Never
  // does not answer.
  void scriptFetch(ScriptedOutcome outcome, std::string error = "Fetch failed: network unreachable");
  void scriptActivate(ScriptedOutcome outcome, std::string error = "Activate failed");
  int fetches() const;

  // Reads of the active set. A key the service does not hold reads as "".
  std::string getString(const std::string& key) const;
  // The boolean rule: true for "1", "true", "t", "yes", "y", "on"; false for
  // "0", "false", "f", "no", "n", "off" and ""; letter case ignored; nothing
  // for any other text and for a key the service does not hold.
  std::optional<bool> getBool(const std::string& key) const;
  static std::optional<bool> parseBool(std::string_view text);

 private:
  using Values = std::map<std::string, std::string>;
  RemoteConfigAnswer readDocument(const std::filesystem::path& file, const JsonLimits& limits);

  mutable std::mutex mutex_;
  std::filesystem::path documentPath_;
  JsonLimits limits_;
  ScriptedOutcome fetchOutcome_ = ScriptedOutcome::Succeed;
  std::string fetchError_ = "Fetch failed: network unreachable";
  ScriptedOutcome activateOutcome_ = ScriptedOutcome::Succeed;
  std::string activateError_ = "Activate failed";
  int fetches_ = 0;
  std::optional<Values> fetched_;  // waiting for activate
  Values active_;
  std::optional<std::chrono::steady_clock::time_point> lastFetch_;
  // Last, so that it is destroyed first: its worker finishes the jobs while
  // the members they use still live.
  ServiceCallbacks callbacks_;
};

}  // namespace engine
