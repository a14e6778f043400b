// Main-thread-only calls made on another thread are refused with one error
// each, naming the call, and change nothing. Debug builds check; release
// builds do not. Jobs posted from another thread run on the main one.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

using namespace engine;

namespace {

struct Probe : Component {
  int calls = 0;
  // Handed to invoke on the worker; calls still at 0 after two more frames shows that nothing was
  // queued.
  void tick() { ++calls; }
  Sequence wait() { co_await NextFrame{}; }
};

TEST(MainThread, CallsFromAnotherThreadAreRefusedWithOneErrorEach) {
#ifdef NDEBUG
  GTEST_SKIP() << "release builds do not check the thread";
#else
  Engine eng;
  eng.scenes().registerScene("Next", [](Scene&) { GameObject::create("Built"); });
  GameObject* object = GameObject::create("Object");
  auto* probe = object->addComponent<Probe>();
  Prefab prefab("Crate", [] { return GameObject::create("Crate"); });
  eng.step();
  LogCapture logs;

  struct Call {
    const char* name;
    // Calls that return nothing just say true here, so they are judged by the error count and by
    // the state checked after the loop.
    std::function<bool()> refused;  // run on the worker: whether the result says no
  };
  const Call calls[] = {
      {"GameObject::create", [] { return GameObject::create("Off") == nullptr; }},
      {"GameObject::addComponent", [&] { return object->addComponent<Probe>() == nullptr; }},
      {"GameObject::setActive", [&] { object->setActive(false); return true; }},
      {"Component::setEnabled", [&] { probe->setEnabled(false); return true; }},
      {"Component::startSequence", [&] { return !probe->startSequence(probe->wait()); }},
      {"Component::invoke", [&] { probe->invoke(&Probe::tick, 0.0f); return true; }},
      {"destroyImmediate", [&] { destroyImmediate(probe); return true; }},
      {"destroy", [&] { destroy(object); return true; }},
      {"dontDestroyOnLoad", [&] { dontDestroyOnLoad(object); return true; }},
      {"instantiate", [&] { return instantiate(prefab) == nullptr; }},
      {"instantiate", [&] { return instantiate(*object, {}, Quaternion::identity()) == nullptr; }},
      {"SceneManager::loadScene", [&] { return !eng.scenes().loadScene("Next"); }},
      {"SceneManager::loadSceneAsync", [&] { return eng.scenes().loadSceneAsync("Next") == nullptr; }},
  };
  for (const Call& c : calls) {
    logs.clear();
    bool refused = false;
    // join comes before refused is read, so the plain bool and the by-reference captures need no
    // lock.
    std::thread([&] { refused = c.refused(); }).join();
    EXPECT_TRUE(refused) << c.name;
    EXPECT_EQ(logs.count(LogLevel::Error), 1) << c.name;
    // Together with the count above: one error in all, and that one names the call.
    EXPECT_EQ(logs.count(LogLevel::Error, c.name), 1) << c.name;
  }

  logs.clear();
  // A load, destroy or invoke that slipped into a queue would take effect in these frames and fail
  // the checks below.
  eng.runFrames(2);
  EXPECT_EQ(logs.entries().size(), 0u);
  EXPECT_EQ(eng.scenes().activeSceneName(), "Untitled");
  EXPECT_TRUE(object->alive() && object->activeSelf() && object->scene() == &eng.activeScene());
  // Still the one Probe from the start; the worker's second was not added.
  EXPECT_EQ(object->components().size(), 1u);
  EXPECT_TRUE(probe->alive() && probe->enabled());
  EXPECT_EQ(probe->calls, 0);
  EXPECT_EQ(GameObject::find("Off"), nullptr);
  EXPECT_EQ(GameObject::find("Crate"), nullptr);
  // Only Object: neither Off, Crate nor a clone of Object was left in the scene.
  EXPECT_EQ(eng.activeScene().roots().size(), 1u);

  EXPECT_NE(GameObject::create("On"), nullptr) << "the main thread is the one that made the engine";
#endif
}

TEST(MainThread, PostedJobsRunOnTheMainThreadInTheNextFrameAfterUpdateInOrder) {
  struct Ticker : Component {
    std::vector<std::string>* ran = nullptr;
    void update() override { ran->push_back("update"); }
  };
  Engine eng;
  LogCapture logs;
  std::vector<std::string> ran;  // main thread only
  // The pointer must be set before the first step, because update uses it unchecked.
  GameObject::create("Ticker")->addComponent<Ticker>()->ran = &ran;
  eng.step();
  // Forgets the first frame's update, so the list below holds one frame only.
  ran.clear();
  const std::thread::id main = std::this_thread::get_id();
  std::thread([&] {
    postToMainThread([&] { ran.push_back(std::this_thread::get_id() == main ? "a" : "a off main"); });
    // An empty job and a throwing one must not keep b, posted after them, from running; the
    // exception ends up in the log.
    postToMainThread(nullptr);
    postToMainThread([] { throw std::runtime_error("answer lost"); });
    postToMainThread([&] {
      ran.push_back("b");
      postToMainThread([&] { ran.push_back("c"); });  // waits for the next frame
    });
  }).join();
  // The worker has been joined, so its jobs are all posted, and none ran at the time of posting.
  EXPECT_TRUE(ran.empty());
  eng.step();
  EXPECT_EQ(ran, (std::vector<std::string>{"update", "a", "b"}));
  EXPECT_EQ(logs.count(LogLevel::Exception, "answer lost"), 1);
  eng.step();
  // The second frame adds update and then c, so c is last.
  EXPECT_EQ(ran.back(), "c");
}

}  // namespace
