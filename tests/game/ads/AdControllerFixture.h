#pragma once
// An engine with the main-thread queue and the simulated advertising service,
// run once per delivery of the service's callbacks: inline, on its worker
// thread, and held until released.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/AdvertisingService.h"
#include "game/startup/MainThreadDispatcher.h"

class AdControllers : public ::testing::TestWithParam<engine::CallbackMode> {
 protected:
  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    sdk.callbacks().setMode(GetParam());
    sdk.setRewardCountdownSeconds(0.5f);
    engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
    holder = engine::GameObject::create("Ads");
  }
  void TearDown() override {
    settle();
    engine::log::setConsoleEnabled(true);
  }

  // The service answers, wherever it answers, and the main thread takes the
  // answers up.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      if (GetParam() == engine::CallbackMode::Held) sdk.callbacks().releaseHeld();
      ASSERT_TRUE(sdk.callbacks().waitIdle());
      eng.step();
    }
  }

  // Log messages from entry `from` on, with "E " before error lines.
  std::vector<std::string> lines(std::size_t from = 0) const {
    std::vector<std::string> out;
    const std::vector<engine::LogEntry> entries = log.entries();
    for (std::size_t i = from; i < entries.size(); ++i)
      out.push_back((entries[i].level == engine::LogLevel::Error ? "E " : "") + entries[i].message);
    return out;
  }
  std::size_t mark() const { return log.entries().size(); }

  engine::Engine eng;
  engine::LogCapture log;
  engine::AdvertisingService& sdk = engine::AdvertisingService::instance();
  engine::GameObject* holder = nullptr;
};

inline std::string deliveryName(const ::testing::TestParamInfo<engine::CallbackMode>& info) {
  switch (info.param) {
    case engine::CallbackMode::Inline: return "Inline";
    case engine::CallbackMode::WorkerThread: return "WorkerThread";
    case engine::CallbackMode::Held: return "Held";
  }
  return "Unknown";
}

#define RACER_AD_DELIVERIES(suite)                                                                          \
  INSTANTIATE_TEST_SUITE_P(Delivery, suite,                                                                 \
                           ::testing::Values(engine::CallbackMode::Inline, engine::CallbackMode::WorkerThread, \
                                             engine::CallbackMode::Held),                                   \
                           deliveryName)
