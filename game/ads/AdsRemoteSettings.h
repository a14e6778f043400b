#pragma once
// The remote ads document, read once per run from the remote configuration and
// kept for the rest of it (by the engine: a fresh engine is a fresh run). The document is untrusted: it is refused over
// 64 KiB or nested too deep, members of the wrong type keep their defaults,
// and an identifier over the length limit is dropped, so the local one is
// used. Load runs on the main thread; reads may come from any thread.

#include <cstddef>
#include <memory>

#include "engine/core/JsonReader.h"
#include "game/ads/AdsRemoteConfig.h"

namespace game {

class AdsRemoteSettings {
 public:
  AdsRemoteSettings() = delete;

  static constexpr const char* DocumentKey = "ads_config_json";
  static constexpr engine::JsonLimits DocumentLimits{64 * 1024, 8};
  static constexpr std::size_t MaxAdUnitIdLength = 128;

  // Reads the document from the remote-configuration provider, when there is
  // one; without one the document stays as it was.
  static void Load();

  // Empty until a load has found a document.
  static std::shared_ptr<const AdsRemoteConfig> Config();
  static bool IsLoaded() { return Config() != nullptr; }
};

}  // namespace game
