// The core's state belongs to the engine: what one engine changes, the next
// never sees; without an engine the facades still answer.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// One piece of core state: change moves it off its default, and atDefault tells whether it still
// has it. The two must disagree after change, or a leak between engines would go unseen.
struct Fact {
  const char* what;
  std::function<void()> change;
  std::function<bool()> atDefault;
};

// Random draws of a fresh source.
std::vector<int> draws() {
  // Drawing moves the random source on, so two results can be equal only if both start from the
  // same state.
  std::vector<int> out;
  for (int i = 0; i < 8; ++i) out.push_back(Random::range(0, 1000000));
  return out;
}

const std::vector<Fact>& facts() {
  // Built on the first call and shared by both tests; core state with no row here is not covered
  // by their loops. The float defaults are compared exactly.
  static const std::vector<Fact> list = {
      {"time scale", [] { Time::setTimeScale(0.5f); }, [] { return Time::timeScale() == 1.0f; }},
      {"fixed step", [] { Time::setFixedDeltaTime(0.01f); }, [] { return Time::fixedDeltaTime() == 0.02f; }},
      {"quit", [] { Application::quit(); }, [] { return !Application::quitRequested(); }},
      {"focus", [] { Application::setFocused(false); }, [] { return Application::isFocused(); }},
      {"frame rate", [] { Application::setTargetFrameRate(30); },
       [] { return Application::targetFrameRate() == -1; }},
      {"reachability", [] { Application::setInternetReachability(NetworkReachability::NotReachable); },
       [] { return Application::internetReachability() == NetworkReachability::ViaLocalAreaNetwork; }},
      {"arguments", [] { Application::setCommandLineArgs({"racer", "--touch"}); },
       [] { return Application::commandLineArgs().empty(); }},
      {"screen", [] { Screen::setSize(640, 480); },
       [] { return Screen::width() == 1280 && Screen::height() == 720; }},
      {"device", [] { Device::applyOverrides({"--gpu=Mali-G78", "--touch"}); },
       [] { return Device::facts().graphicsDeviceName == "unknown" && !Device::facts().hasTouchScreen; }},
      {"sync", [] { Device::setVSyncCount(0); }, [] { return Device::vSyncCount() == 1; }},
      {"random", [] { Random::seed(9); }, [] { return Random::currentSeed() == 12345; }},
  };
  return list;
}

TEST(EngineState, AFreshEngineIsAFreshWorld) {
  std::vector<int> first;
  {
    Engine eng;
    // Moves the frame count and the clock, so the zeros checked on the second engine mean
    // something.
    eng.runFrames(3);
    // Must come before the changes, as one of them seeds the random source anew.
    first = draws();
    for (const Fact& f : facts()) f.change();
    // Shows that each change took hold; otherwise the checks on the next engine would prove
    // nothing.
    for (const Fact& f : facts()) EXPECT_FALSE(f.atDefault()) << f.what;
  }
  Engine eng;
  for (const Fact& f : facts()) EXPECT_TRUE(f.atDefault()) << f.what;
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0.0f);
  EXPECT_EQ(draws(), first) << "every engine starts the random source from the same seed";
}

TEST(EngineState, WithoutAnEngineFacadesAnswerAndKeepTheirChangesFromEngines) {
  // The test needs this: a leftover engine would take the changes itself.
  ASSERT_EQ(Engine::current(), nullptr);
  LogCapture logs;
  // With no engine these calls must still work, and nothing they set may show up in the engine
  // created below.
  for (const Fact& f : facts()) f.change();
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_FALSE(sceneManager().loadScene("Garage"));
  EXPECT_EQ(sceneManager().activeSceneName(), "");
  EXPECT_EQ(sceneManager().activeSceneIndex(), -1);
  EXPECT_EQ(GameObject::create("Lost"), nullptr);
  // Exactly two, so none of the changes above logged an error either.
  EXPECT_EQ(logs.count(LogLevel::Error), 2) << "the refused load and the refused object";

  Engine eng;
  for (const Fact& f : facts()) EXPECT_TRUE(f.atDefault()) << f.what;
}

}  // namespace
