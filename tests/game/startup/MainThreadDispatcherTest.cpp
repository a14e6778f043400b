/*
 * Tests the static queue of actions that a MainThreadDispatcher component runs on the main thread
 * during an engine step. Enqueue may be called from other threads, and before an instance exists,
 * in which case the actions wait. The tests queue lambdas that append to a list, step the engine
 * and compare the order. The queue is shared by all tests here and not tied to an engine, so the
 * fixture has to empty it after each one.
 */
#include "game/startup/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using engine::GameObject;
using engine::LogLevel;
using game::MainThreadDispatcher;

namespace {

class Dispatcher : public ::testing::Test {
 protected:
  void TearDown() override {
    // The queue outlives engines; leave nothing behind for the next test.
    if (engine::findObjectsOfType<MainThreadDispatcher>().empty()) addDispatcher();
    // Runs whatever is left while the fixture still exists, because queued lambdas hold its this
    // pointer.
    eng.step();
  }

  MainThreadDispatcher* addDispatcher(const char* name = "Dispatcher") {
    return GameObject::create(name)->addComponent<MainThreadDispatcher>();
  }

  engine::Engine eng;
  std::vector<std::string> ran;  // main thread only
};

TEST_F(Dispatcher, RunsQueuedActionsInOrderInOneFrameAndIgnoresNull) {
  addDispatcher();
  eng.step();
  MainThreadDispatcher::Enqueue([this] { ran.push_back("a"); });
  MainThreadDispatcher::Enqueue(nullptr);
  MainThreadDispatcher::Enqueue([this] { ran.push_back("b"); });
  MainThreadDispatcher::Enqueue([this] { ran.push_back("c"); });
  eng.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  // Further frames must add nothing: an action leaves the queue when it has run.
  eng.runFrames(2);
  EXPECT_EQ(ran.size(), 3u);
}

// Traced: the queue holds a, b; running a puts a2 behind b, and running a2 puts a3 at the end,
// giving a, b, a2, a3 in a single step. It also shows that an action may call Enqueue itself
// without blocking on the drain that is running it.
TEST_F(Dispatcher, ActionQueuedDuringTheDrainRunsInTheSameDrainBehindTheOthers) {
  addDispatcher();
  MainThreadDispatcher::Enqueue([this] {
    ran.push_back("a");
    MainThreadDispatcher::Enqueue([this] {
      ran.push_back("a2");
      MainThreadDispatcher::Enqueue([this] { ran.push_back("a3"); });
    });
  });
  MainThreadDispatcher::Enqueue([this] { ran.push_back("b"); });
  eng.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a2", "a3"}));
}

TEST_F(Dispatcher, ThrowingActionIsLoggedAndTheRestStillRun) {
  engine::log::setConsoleEnabled(false);
  engine::LogCapture cap;
  addDispatcher();
  MainThreadDispatcher::Enqueue([] { throw std::runtime_error("ad closed badly"); });
  MainThreadDispatcher::Enqueue([this] { ran.push_back("after error"); });
  // An int is not a std::exception, so it carries no message and only a catch-all handler stops
  // it. That is why two entries are expected in total but one with the text.
  MainThreadDispatcher::Enqueue([] { throw 42; });
  MainThreadDispatcher::Enqueue([this] { ran.push_back("after other"); });
  eng.step();
  engine::log::setConsoleEnabled(true);
  EXPECT_EQ(ran, (std::vector<std::string>{"after error", "after other"}));
  EXPECT_EQ(cap.count(LogLevel::Exception), 2);
  EXPECT_EQ(cap.count(LogLevel::Exception, "ad closed badly"), 1);
  eng.step();  // dropped, not retried
  EXPECT_EQ(cap.count(LogLevel::Exception), 2);
}

TEST_F(Dispatcher, ActionsWaitUntilAnInstanceExists) {
  MainThreadDispatcher::Enqueue([this] { ran.push_back("early"); });
  // Frames without a dispatcher must neither run the action nor lose it.
  eng.runFrames(3);
  EXPECT_TRUE(ran.empty());
  addDispatcher();
  eng.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"early"}));
}

TEST_F(Dispatcher, FirstInstanceSurvivesLoadsAndLaterOnesRemoveThemselves) {
  eng.scenes().registerScene("Boot", [](engine::Scene& s) {
    s.createObject("Dispatcher")->addComponent<MainThreadDispatcher>();
  });
  eng.scenes().loadScene("Boot");
  eng.step();
  auto all = engine::findObjectsOfType<MainThreadDispatcher>();
  ASSERT_EQ(all.size(), 1u);
  // A Ref rather than a raw pointer, since the second load could destroy the object and the test
  // must be able to see that.
  engine::Ref<MainThreadDispatcher> first(all[0]);
  // Being moved to the persistent scene is what keeps it alive when the next load replaces the
  // current one.
  EXPECT_EQ(first->gameObject().scene(), &eng.persistentScene());

  eng.scenes().loadScene("Boot");  // the boot scene again brings a duplicate
  eng.runFrames(2);
  all = engine::findObjectsOfType<MainThreadDispatcher>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(first);
  EXPECT_EQ(all[0], first.get());

  MainThreadDispatcher::Enqueue([this] { ran.push_back("once"); });
  eng.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"once"}));
}

TEST_F(Dispatcher, ActionsFromAWorkerRunInOrderInOneFrameOnTheMainThread) {
  addDispatcher();
  eng.step();
  const auto mainId = std::this_thread::get_id();
  // A plain bool is enough, as the actions that write it are meant to run on the main thread,
  // after the worker has been joined.
  bool allOnMain = true;
  std::thread worker([&] {
    // The name is captured by value below, because the loop variable is gone by the time the
    // action runs.
    for (const char* n : {"1", "2", "3"})
      MainThreadDispatcher::Enqueue([&, n] {
        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
        ran.push_back(n);
      });
  });
  worker.join();
  eng.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(allOnMain);
}

TEST_F(Dispatcher, WorkersEnqueuingWhileFramesRunEachGetEveryActionOnceInOrder) {
  addDispatcher();
  constexpr int kThreads = 4;
  constexpr int kPerThread = 250;
  // One list per worker, since order is promised within a thread but not between threads.
  std::vector<std::vector<int>> seen(kThreads);  // main thread only
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        MainThreadDispatcher::Enqueue([&seen, t, i] { seen[t].push_back(i); });
      finished.fetch_add(1);
    });
  // Drain concurrently with the workers; a bound keeps a fault from hanging.
  for (int frame = 0; frame < 100000 && finished.load() < kThreads; ++frame) eng.step();
  for (auto& w : workers) w.join();
  // Picks up actions queued after the loop's last step; with the workers joined, nothing more can
  // arrive.
  eng.step();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
    // With the size fixed at 250, finding i at position i rules out loss, repetition and
    // reordering at once.
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST_F(Dispatcher, EnqueueFromAnotherThreadDuringTheDrainRunsNextFrame) {
  addDispatcher();
  // Declared outside the action so that it can be joined after the step. Joining inside the action
  // would deadlock: the worker waits for the lock that the drain holds.
  std::thread worker;
  MainThreadDispatcher::Enqueue([&] {
    ran.push_back("drain");
    // Waits on the queue's lock until this drain is over.
    worker = std::thread([this] {
      MainThreadDispatcher::Enqueue([this] { ran.push_back("worker"); });
    });
  });
  eng.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"drain"}));
  // The join guarantees that the action is in the queue before the next step looks for it.
  worker.join();
  eng.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"drain", "worker"}));
}

}  // namespace
