/*
 * Gives each analytics test a clean start: SetUp clears the manager's static state and both
 * service singletons, points events at a file in a temporary directory and creates the dispatcher
 * object. A test then adds a manager, steps frames through settle() and reads the event file back
 * as JSON. TearDown settles before it resets, so that answers still under way arrive while the
 * engine and the directory exist.
 */
#pragma once
// A boot-like scene: the main-thread queue and the analytics manager, with the
// simulated services reset, a private event file and a private remote document.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/RemoteConfigService.h"
#include "game/startup/FirebaseManager.h"
#include "game/startup/MainThreadDispatcher.h"

class AnalyticsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    game::FirebaseManager::ResetForTesting();
    analytics.reset();
    remote.reset();
    // The process id keeps test processes that run side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("racer-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    analytics.setEventFile(dir / "events.jsonl");
    engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
  }
  void TearDown() override {
    settle();
    analytics.reset();
    remote.reset();
    game::FirebaseManager::ResetForTesting();
    std::filesystem::remove_all(dir);
    engine::log::setConsoleEnabled(true);
  }

  game::FirebaseManager* addManager(bool autoInit = false) {
    engine::GameObject* obj = engine::GameObject::create("Firebase");
    // The object stays inactive until the flag is set, so activation finds autoInitOnAwake already
    // decided.
    obj->setActive(false);
    auto* manager = obj->addComponent<game::FirebaseManager>();
    manager->autoInitOnAwake = autoInit;
    obj->setActive(true);
    return manager;
  }

  void writeRemote(const std::string& text) {
    std::ofstream(dir / "remote.json", std::ios::binary) << text;
    remote.setDocumentPath(dir / "remote.json");
  }

  // Lets worker answers arrive and the main thread pick them up.
  void settle(int frames = 4) {
    // Each round waits for both callback queues before it steps, so the step can pick up what the
    // wait let through. Several rounds are needed where one answer starts the next request.
    for (int i = 0; i < frames; ++i) {
      EXPECT_TRUE(analytics.callbacks().waitIdle());
      EXPECT_TRUE(remote.callbacks().waitIdle());
      eng.step();
    }
  }

  std::vector<nlohmann::ordered_json> events() {
    // The file is read through a stream of its own, which sees only what has been flushed.
    EXPECT_TRUE(analytics.flushEvents());
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(dir / "events.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }

  engine::Engine eng;
  engine::LogCapture log;
  engine::AnalyticsService& analytics = engine::AnalyticsService::instance();
  engine::RemoteConfigService& remote = engine::RemoteConfigService::instance();
  std::filesystem::path dir;
};
