/*
 * Reads the remote ads document, clears over-long identifiers and publishes the result as a shared
 * constant snapshot. Load does the reading and trimming on its own copy and takes the lock just to
 * swap the pointer, so a reader gets either the old document or the complete new one. Config
 * copies the pointer under the same lock, and that copy outlives a later replacement.
 */
#include "game/ads/AdsRemoteSettings.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/startup/FirebaseManager.h"

namespace game {

namespace {

// The lock guards the pointer, not the document, which is const once stored.
struct Holder {
  std::mutex lock;
  std::shared_ptr<const AdsRemoteConfig> config;
};

// Kept by the engine, so a fresh engine is a fresh run.
Holder& holder() { return engine::engineState<Holder>(); }

// An identifier longer than any real one is not passed on to the SDK.
void dropLongId(std::string& id, const char* member, const char* platform) {
  // 128 characters pass; 129 are cleared.
  if (id.size() <= AdsRemoteSettings::MaxAdUnitIdLength) return;
  engine::log::warning(std::string("AdsRemoteConfig ") + member + "." + platform + " is longer than " +
                       std::to_string(AdsRemoteSettings::MaxAdUnitIdLength) + " characters; ignored");
  id.clear();
}

void dropLongIds(AdsRemoteConfig& config) {
  // The pointers lead into the caller's config, so clearing changes the document about to be
  // stored. A record added to AdsRemoteConfig needs a row here, or its identifiers go unchecked.
  const std::pair<const char*, std::optional<PlacementConfig>*> records[] = {
      {"banner_main", &config.banner_main},
      {"rewarded", &config.rewarded},
      {"interstitial_default", &config.interstitial_default},
      {"interstitial_pause", &config.interstitial_pause},
      {"interstitial_gameover", &config.interstitial_gameover},
      {"interstitial_levelcomplete", &config.interstitial_levelcomplete},
      {"app_open", &config.app_open},
  };
  for (auto& [member, record] : records) {
    if (!*record) continue;
    dropLongId((*record)->android, member, "android");
    dropLongId((*record)->ios, member, "ios");
  }
}

void store(std::shared_ptr<const AdsRemoteConfig> config) {
  Holder& h = holder();
  std::lock_guard<std::mutex> hold(h.lock);
  h.config = std::move(config);
}

}  // namespace

void AdsRemoteSettings::Load() {
  IRemoteConfigProvider* provider = FirebaseManager::RemoteConfigProvider();
  if (!provider) {
    engine::log::warning("RemoteConfigProvider null");
    return;
  }
  std::shared_ptr<const AdsRemoteConfig> loaded;
  if (std::optional<AdsRemoteConfig> config = provider->GetJson<AdsRemoteConfig>(DocumentKey, DocumentLimits)) {
    dropLongIds(*config);
    loaded = std::make_shared<const AdsRemoteConfig>(std::move(*config));
  }
  // Noted before the move, which leaves loaded null.
  const bool found = loaded != nullptr;
  // Stored even when null: a failed read removes an earlier document, unlike the missing provider
  // above.
  store(std::move(loaded));
  if (found) {
    engine::log::info("AdsRemoteConfig loaded");
  } else {
    engine::log::warning("Failed loading AdsRemoteConfig");
  }
}

std::shared_ptr<const AdsRemoteConfig> AdsRemoteSettings::Config() {
  Holder& h = holder();
  std::lock_guard<std::mutex> hold(h.lock);
  return h.config;
}

}  // namespace game
