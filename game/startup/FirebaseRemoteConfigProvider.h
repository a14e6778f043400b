#pragma once
// Remote values from the remote-configuration service, fetched fresh once.
// Ready once the fetch and activation have ended, whether or not they
// succeeded; it then serves whatever the service holds. Main thread.

#include <atomic>

#include "game/startup/IRemoteConfigProvider.h"

namespace game {

class FirebaseRemoteConfigProvider : public IRemoteConfigProvider {
 public:
  bool IsReady() const override { return isReady_->load(); }
  // "" until ready.
  std::string GetRemoteString(const std::string& key) override;
  // No readiness test; any text outside the boolean rule gives `fallback`.
  bool GetBool(const std::string& key, bool fallback) override;
  // Answers resume on the main thread.
  void Initialize() override;

 protected:
  bool GetJsonInto(const std::string& key, const JsonFill& fill) override;

 private:
  // Shared with the pending answers, which may outlive the provider.
  std::shared_ptr<std::atomic<bool>> isReady_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace game
