#pragma once
// Always ready, holds nothing: every read gives the caller's fallback.

#include "game/startup/IRemoteConfigProvider.h"

namespace game {

class DummyRemoteConfigProvider : public IRemoteConfigProvider {
 public:
  bool IsReady() const override { return true; }
  std::string GetRemoteString(const std::string&) override { return {}; }
  bool GetBool(const std::string&, bool fallback) override { return fallback; }
  void Initialize() override {}

 protected:
  bool GetJsonInto(const std::string&, const JsonFill&) override { return false; }
};

}  // namespace game
