#pragma once
// Remote values as the game reads them. Every reader brings its own local
// fallback; nothing registers defaults with the service.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/JsonReader.h"

namespace game {

class IRemoteConfigProvider {
 public:
  // Fills a record from JSON text; the provider reports what went wrong.
  using JsonFill = std::function<engine::JsonResult(std::string_view text)>;

  virtual ~IRemoteConfigProvider() = default;

  virtual bool IsReady() const = 0;
  virtual std::string GetRemoteString(const std::string& key) = 0;
  virtual bool GetBool(const std::string& key, bool fallback) = 0;
  // A record read from the key's JSON text; empty when there is none or it
  // does not parse within the limits.
  template <engine::JsonRecord T>
  std::optional<T> GetJson(const std::string& key, const engine::JsonLimits& limits = {}) {
    T record{};
    const auto fill = [&record, &limits](std::string_view text) { return engine::readJson(text, record, limits); };
    if (!GetJsonInto(key, fill)) return std::nullopt;
    return record;
  }
  // Starts the provider's work and returns at once.
  virtual void Initialize() = 0;

 protected:
  // Whether `fill` ran on the key's text and succeeded.
  virtual bool GetJsonInto(const std::string& key, const JsonFill& fill) = 0;
};

}  // namespace game
