/*
 * Fetches remote values once and reads them from the service. Initialize runs fetch, then
 * activation, each answer hopping to the main thread, and every outcome handled there ends in
 * finish, which raises the ready flag. The read methods catch the service's exceptions and turn
 * them into an empty string, the fallback or false.
 */
#include "game/startup/FirebaseRemoteConfigProvider.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/services/RemoteConfigService.h"

namespace game {

namespace {

std::string format2(std::string text, const std::string& a, const std::string& b) {
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
  if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
  return text;
}

// Empty text counts as blank too. The unsigned char matters because isspace is undefined for
// negative character values.
bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void finish(const std::shared_ptr<std::atomic<bool>>& ready, const engine::RemoteConfigAnswer& answer,
            bool fetchFailed) {
  if (fetchFailed || answer.failed) {
    engine::log::error(answer.error);
    engine::log::info("Firebase Remote Config fetch process done with errors");
  } else {
    engine::log::info("Firebase Remote Config fetch process done");
  }
  // Raised after a failure as well, so code waiting for IsReady() is not left waiting when the
  // fetch goes wrong.
  ready->store(true);
}

}  // namespace

std::string FirebaseRemoteConfigProvider::GetRemoteString(const std::string& key) {
  if (!IsReady()) return {};
  try {
    return engine::RemoteConfigService::instance().getString(key);
  } catch (const std::exception& e) {
    engine::log::warning(format2("Failed to get remote config key {0}: {1}", key, e.what()));
    return {};
  }
}

bool FirebaseRemoteConfigProvider::GetBool(const std::string& key, bool fallback) {
  try {
    // No value from the service means the fallback, just as an exception does.
    return engine::RemoteConfigService::instance().getBool(key).value_or(fallback);
  } catch (...) {
    return fallback;
  }
}

bool FirebaseRemoteConfigProvider::GetJsonInto(const std::string& key, const JsonFill& fill) {
  try {
    const std::string text = engine::RemoteConfigService::instance().getString(key);
    if (blank(text)) {
      engine::log::warning("Remote config json empty: " + key);
      return false;
    }
    // The fill writes into the record held by GetJson, which discards it when this method returns
    // false, so a half-filled record does not reach the caller.
    engine::JsonResult result = fill(text);
    if (!result) {
      engine::log::error(format2("Failed parsing remote json: {0}\n{1}", key, result.error));
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    engine::log::error(format2("Failed parsing remote json: {0}\n{1}", key, e.what()));
    return false;
  }
}

void FirebaseRemoteConfigProvider::Initialize() {
  engine::log::info("Initializing Firebase Remote Config...");
  // The callbacks capture this copy of the pointer instead of the provider, so they can still set
  // the flag after the provider is gone.
  auto ready = isReady_;
  try {
    // A cache age of zero: always a fresh fetch.
    engine::RemoteConfigService::instance().fetch(0.0, [ready](const engine::RemoteConfigAnswer& fetched) {
      engine::postToMainThread([ready, fetched] {
        if (fetched.failed) {
          finish(ready, fetched, true);
          return;
        }
        // This block runs later from the main-thread queue, when the outer try has already been
        // left, so it needs its own handler to reach finish.
        try {
          // Its result is not used; a failed activation still ends the fetch.
          engine::RemoteConfigService::instance().activate([ready](const engine::RemoteConfigAnswer& activated) {
            engine::postToMainThread([ready, activated] { finish(ready, activated, false); });
          });
        } catch (const std::exception& e) {
          finish(ready, {true, e.what(), false}, true);
        }
      });
    });
  } catch (const std::exception& e) {
    finish(ready, {true, e.what(), false}, true);
  }
}

}  // namespace game
