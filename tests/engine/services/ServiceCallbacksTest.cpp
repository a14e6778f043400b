/*
 * Checks how a callback queue runs posted jobs in each mode tested: at once inside post, held
 * until released, or on a worker thread. Each test owns its queue and records what ran; the worker
 * test also captures the log to see a thrown exception reported.
 */
#include "engine/services/ServiceCallbacks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

using engine::CallbackMode;
using engine::ServiceCallbacks;

TEST(ServiceCallbacks, InlineRunsInsideThePost) {
  ServiceCallbacks callbacks;
  int ran = 0;
  callbacks.post([&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

TEST(ServiceCallbacks, HeldJobsRunInOrderWhenReleasedIncludingJobsTheyHold) {
  ServiceCallbacks callbacks;
  callbacks.setMode(CallbackMode::Held);
  std::vector<int> ran;
  callbacks.post([&] { ran.push_back(1); });
  callbacks.post([&] {
    ran.push_back(2);
    callbacks.post([&] { ran.push_back(3); });
  });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(callbacks.heldCount(), 2);
  // Two jobs are held, but the second posts a third while it runs, and the release goes on until
  // that one has run too, hence 3.
  EXPECT_EQ(callbacks.releaseHeld(), 3);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  callbacks.post([&] { ran.push_back(4); });
  callbacks.dropHeld();
  EXPECT_EQ(callbacks.releaseHeld(), 0);
  EXPECT_EQ(ran.size(), 3u);
}

TEST(ServiceCallbacks, WorkerRunsJobsOffTheCallerThreadAndAThrowIsLoggedNotFatal) {
  engine::log::setConsoleEnabled(false);
  engine::LogCapture cap;
  std::atomic<int> ran{0};
  std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> offThread{true};
  {
    ServiceCallbacks callbacks;
    callbacks.setMode(CallbackMode::WorkerThread);
    // Posted ahead of the five counting jobs, so a count of 5 shows that the worker went on after
    // the throw.
    callbacks.post([] { throw std::runtime_error("socket closed"); });
    for (int i = 0; i < 5; ++i) {
      callbacks.post([&] {
        if (std::this_thread::get_id() == caller) offThread = false;
        ++ran;
      });
    }
    ASSERT_TRUE(callbacks.waitIdle());
    EXPECT_EQ(ran.load(), 5);
  }
  engine::log::setConsoleEnabled(true);
  EXPECT_TRUE(offThread.load());
  EXPECT_EQ(cap.count(engine::LogLevel::Exception, "socket closed"), 1);
}
