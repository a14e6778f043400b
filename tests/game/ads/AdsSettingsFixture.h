#pragma once
// The analytics scene with the remote ads document read as the ads manager
// reads it: a remote document on the service and the provider started or
// not, each case a run of its own.

#include <memory>
#include <string>

#include "game/ads/AdsConfiguration.h"
#include "game/ads/AdsRemoteSettings.h"
#include "tests/game/ads/AdsConfigFixture.h"
#include "tests/support/AnalyticsFixture.h"

class AdsSettings : public AnalyticsScene {
 protected:
  enum class Provider { None, NotReady, Ready };

  // Back to a fresh run with this remote document (a JSON object of remote
  // keys) and provider state.
  void startRun(const std::string& remoteDocument, Provider provider) {
    freshRun();
    writeRemote(remoteDocument);
    if (provider == Provider::None) return;
    if (provider == Provider::NotReady) remote().callbacks().setMode(engine::CallbackMode::Held);
    addManager()->StartInit();
    settle(provider == Provider::NotReady ? 1 : 4);
  }

  // Code defaults with one distinct identifier per field: "local-<placement>"
  // and "test-<placement>".
  static std::shared_ptr<game::AdsConfiguration> distinctIds() { return distinctIdConfig(); }
};
