#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

// Worker threads log while a capture reads: nothing is lost or torn.
TEST(LogThreads, ConcurrentWritersAndCaptures) {
  log::setConsoleEnabled(false);
  LogCapture cap;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        if (i % 50 == 0) {
          LogCapture nested;  // captures come and go on other threads too
          log::warning("nested " + std::to_string(t));
        }
        log::info("worker " + std::to_string(t));
      }
    });
  for (int i = 0; i < 100; ++i) (void)cap.count(LogLevel::Info);
  for (auto& th : threads) th.join();
  log::setConsoleEnabled(true);
  EXPECT_EQ(cap.count(LogLevel::Info, "worker"), 800);
  EXPECT_EQ(cap.count(LogLevel::Warning, "nested"), 16);
}
