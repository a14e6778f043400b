// The SDK's foreground callback asks whether a full-screen ad shows from its
// own thread while the main thread marks ads opened and closed.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/FullscreenAdState.h"

TEST(FullscreenAdStateThreads, TheShowingFlagIsReadSafelyFromAnotherThread) {
  engine::log::setConsoleEnabled(false);
  engine::Engine eng;
  engine::LogCapture log;
  std::atomic<bool> stop{false};
  std::atomic<int> asked{0};
  std::thread foreground([&] {
    while (!stop.load()) {
      game::FullscreenAdState::CanShowAppOpenAd();
      asked.fetch_add(1);
    }
  });
  for (int i = 0; i < 200 || asked.load() < 50; ++i) {
    game::FullscreenAdState::NotifyFullscreenAdOpened();
    game::FullscreenAdState::NotifyFullscreenAdClosed();
  }
  stop.store(true);
  foreground.join();
  EXPECT_FALSE(game::FullscreenAdState::IsFullscreenAdShowing());
  engine::log::setConsoleEnabled(true);
}
