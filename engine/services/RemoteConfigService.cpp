/*
 * Fetches a flat set of configuration values from a JSON file and serves them as strings or
 * booleans. Values pass through two stages: fetch puts them in fetched_, and activate moves them
 * to active_, the only place the getters look. A fetched document therefore changes nothing for
 * readers until it is activated. mutex_ guards both stages, the limits and the scripts, and is
 * released before a callback is called.
 */
#include "engine/services/RemoteConfigService.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

constexpr std::string_view kPathOption = "--remote-config=";

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

RemoteConfigService& RemoteConfigService::instance() { return engineState<RemoteConfigService>(); }

void RemoteConfigService::setDocumentPath(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> hold(mutex_);
  documentPath_ = file;
}

std::filesystem::path RemoteConfigService::documentPath() const {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // A path set in code wins over the command line.
    if (!documentPath_.empty()) return documentPath_;
  }
  std::filesystem::path found;
  for (const std::string& arg : Application::commandLineArgs()) {
    // Given --remote-config=a.json and then --remote-config=b.json, the result is b.json. Without
    // the option the path stays empty.
    if (arg.starts_with(kPathOption)) found = arg.substr(kPathOption.size());  // the last one holds
  }
  return found;
}

void RemoteConfigService::setLimits(const JsonLimits& limits) {
  std::lock_guard<std::mutex> hold(mutex_);
  limits_ = limits;
}

void RemoteConfigService::scriptFetch(ScriptedOutcome outcome, std::string error) {
  std::lock_guard<std::mutex> hold(mutex_);
  fetchOutcome_ = outcome;
  fetchError_ = std::move(error);
}

void RemoteConfigService::scriptActivate(ScriptedOutcome outcome, std::string error) {
  std::lock_guard<std::mutex> hold(mutex_);
  activateOutcome_ = outcome;
  activateError_ = std::move(error);
}

int RemoteConfigService::fetches() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return fetches_;
}

void RemoteConfigService::fetch(double cacheAgeSeconds, std::function<void(const RemoteConfigAnswer&)> done) {
  std::filesystem::path file = documentPath();  // the command line is read on the caller's thread
  ScriptedOutcome outcome;
  std::string error;
  JsonLimits limits;
  bool cached = false;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    ++fetches_;
    outcome = fetchOutcome_;
    error = fetchError_;
    limits = limits_;
    // Judged when fetch is called, not when the posted work runs. With a cache age of 60 and a
    // last successful read 20 seconds ago the file is not read again; an age of 0 or less always
    // reads it.
    cached = cacheAgeSeconds > 0 && lastFetch_ &&
             std::chrono::duration<double>(std::chrono::steady_clock::now() - *lastFetch_).count() <
                 cacheAgeSeconds;
  }
  // The request has already been counted in fetches_, though it will never be answered.
  if (outcome == ScriptedOutcome::Never) return;
  callbacks_.post([this, done = std::move(done), file, outcome, error, limits, cached] {
    RemoteConfigAnswer answer;
    // Comes before the cache check, so a scripted failure is reported even when cached values are
    // fresh.
    if (outcome == ScriptedOutcome::Fail) {
      answer.failed = true;
      answer.error = error;
    } else if (!cached) {
      answer = readDocument(file, limits);
    }
    if (done) done(answer);
  });
}

// Builds the whole set in a local map and publishes it only at the end. The early returns leave
// fetched_ and lastFetch_ alone, so a failed read neither discards waiting values nor renews the
// cache age.
RemoteConfigAnswer RemoteConfigService::readDocument(const std::filesystem::path& file, const JsonLimits& limits) {
  RemoteConfigAnswer answer;
  Values values;
  // No path is not an error: it yields an empty set, and activating that clears the active values.
  if (!file.empty()) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {true, "Cannot read remote configuration " + file.string() + ": " + ec.message()};
    // Refused before reading, so a huge file is never loaded into memory.
    if (size > limits.maxBytes) {
      return {true, "Remote configuration " + file.string() + " is larger than " +
                        std::to_string(limits.maxBytes) + " bytes"};
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return {true, "Cannot read remote configuration " + file.string()};
    nlohmann::json doc;
    if (JsonResult parsed = parseJson(text, doc, limits); !parsed) {
      return {true, "Remote configuration " + file.string() + ": " + parsed.error};
    }
    if (!doc.is_object()) return {true, "Remote configuration " + file.string() + " is not a JSON object"};
    // Every value becomes text: "on" stays on, null becomes an empty string, and 5, true or [1,2]
    // become their compact JSON form.
    for (const auto& [key, value] : doc.items()) {
      if (value.is_string()) {
        values[key] = value.get<std::string>();
      } else if (value.is_null()) {
        values[key] = "";
      } else {
        // Invalid UTF-8 is replaced, since the default handler would throw.
        values[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      }
    }
  }
  std::lock_guard<std::mutex> hold(mutex_);
  fetched_ = std::move(values);
  lastFetch_ = std::chrono::steady_clock::now();
  return answer;
}

void RemoteConfigService::activate(std::function<void(const RemoteConfigAnswer&)> done) {
  ScriptedOutcome outcome;
  std::string error;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    outcome = activateOutcome_;
    error = activateError_;
  }
  if (outcome == ScriptedOutcome::Never) return;
  callbacks_.post([this, done = std::move(done), outcome, error] {
    RemoteConfigAnswer answer;
    if (outcome == ScriptedOutcome::Fail) {
      answer.failed = true;
      answer.error = error;
    } else {
      // The lock ends with this branch, so done may call getString or getBool without deadlock.
      std::lock_guard<std::mutex> hold(mutex_);
      if (fetched_) {
        // Replaces the active set as a whole, so keys absent from the new document disappear.
        // Resetting fetched_ makes a second activate without a new fetch leave activated unset.
        active_ = std::move(*fetched_);
        fetched_.reset();
        answer.activated = true;
      }
    }
    if (done) done(answer);
  });
}

std::string RemoteConfigService::getString(const std::string& key) const {
  std::lock_guard<std::mutex> hold(mutex_);
  auto it = active_.find(key);
  // A missing key and a stored null both read as an empty string here; getBool tells them apart.
  return it == active_.end() ? std::string() : it->second;
}

// Case is ignored but spaces are not trimmed: "YES" is true, while " yes" and "2" are no boolean.
// Empty text is false, so a null in the document reads as false.
std::optional<bool> RemoteConfigService::parseBool(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
  static constexpr std::array<std::string_view, 7> kFalse{"0", "false", "f", "no", "n", "off", ""};
  const std::string t = lower(text);
  if (std::find(kTrue.begin(), kTrue.end(), t) != kTrue.end()) return true;
  if (std::find(kFalse.begin(), kFalse.end(), t) != kFalse.end()) return false;
  return std::nullopt;
}

std::optional<bool> RemoteConfigService::getBool(const std::string& key) const {
  std::lock_guard<std::mutex> hold(mutex_);
  auto it = active_.find(key);
  // A key the service does not hold is no boolean, so readers keep their fallback.
  if (it == active_.end()) return std::nullopt;
  return parseBool(it->second);
}

}  // namespace engine
