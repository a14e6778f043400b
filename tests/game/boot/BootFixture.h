#pragma once
// A boot-like world on a simulated clock: a fresh engine with the
// main-thread queue, the simulated services answering as each test scripts
// them, a private data folder, and a build list whose loads are recorded
// with their real time.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiModule.h"
#include "game/startup/MainThreadDispatcher.h"

class BootWorld : public ::testing::Test {
 protected:
  struct Load {
    std::string scene;
    float at;  // real seconds
  };

  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    dir = std::filesystem::temp_directory_path() / ("racer-boot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::installUi(eng);
    for (const char* name : {"Boot", "Next", "Named", "Scenes/splashscreen", "Splash Scene", "Garage"})
      eng.scenes().registerScene(name, [](engine::Scene&) {});
    eng.scenes().addSceneLoadedListener([this](engine::Scene&) {
      loads.push_back({eng.scenes().activeSceneName(), engine::Time::realtimeSinceStartup()});
    });
    consent().setStoreFile(dir / "consent.json");
    analytics().setEventFile(dir / "events.jsonl");
    engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
  }
  void TearDown() override {
    // Lets answers on their way arrive, so the queue is empty for the next test.
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(consent().callbacks().waitIdle());
      eng.step();
    }
    EXPECT_TRUE(analytics().flushEvents());  // its writer would put the file back
    std::filesystem::remove_all(dir);
    engine::log::setConsoleEnabled(true);
  }

  static engine::ConsentService& consent() { return engine::ConsentService::instance(); }
  static engine::AnalyticsService& analytics() { return engine::AnalyticsService::instance(); }
  static engine::RemoteConfigService& remote() { return engine::RemoteConfigService::instance(); }

  // A component on an object of its own, set up before it wakes.
  template <class T, class Setup>
  T* add(const char* name, Setup&& setup) {
    engine::GameObject* g = engine::GameObject::create(name);
    g->setActive(false);
    T* c = g->addComponent<T>();
    setup(*c);
    g->setActive(true);
    return c;
  }
  // Kept across loads, so a test can read it after its scene has gone.
  engine::Slider* slider(const char* name = "Slider") {
    engine::GameObject* g = engine::createUiObject(name, nullptr);
    engine::dontDestroyOnLoad(g);
    return g->addComponent<engine::Slider>();
  }
  // Runs frames until `seconds` of real time have passed since the start.
  void runUntil(float seconds) {
    while (engine::Time::realtimeSinceStartup() < seconds - 1e-4f) eng.step();
  }
  std::vector<std::string> loadedScenes() const {
    std::vector<std::string> names;
    for (const Load& l : loads) names.push_back(l.scene);
    return names;
  }

  engine::Engine eng;
  engine::LogCapture log;
  std::filesystem::path dir;
  std::vector<Load> loads;
};
