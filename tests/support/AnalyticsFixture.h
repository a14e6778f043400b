#pragma once
// A boot-like scene: the main-thread queue and the analytics manager, on an
// engine of their own with a private event file and a private remote
// document. Each run is a fresh engine, so fresh services and manager state.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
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
    dir = std::filesystem::temp_directory_path() / ("racer-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    freshRun();
  }
  void TearDown() override {
    settle();
    eng.reset();
    std::filesystem::remove_all(dir);
    engine::log::setConsoleEnabled(true);
  }

  // Ends the run (answers still on their way are let in first) and starts a
  // new one, with the main-thread queue's object in the scene or without.
  void freshRun(bool withDispatcher = true) {
    if (eng) settle();
    eng.reset();
    eng = std::make_unique<engine::Engine>();
    analytics().setEventFile(dir / "events.jsonl");
    if (withDispatcher) engine::GameObject::create("Dispatcher")->addComponent<game::MainThreadDispatcher>();
  }

  // The current run's services.
  static engine::AnalyticsService& analytics() { return engine::AnalyticsService::instance(); }
  static engine::RemoteConfigService& remote() { return engine::RemoteConfigService::instance(); }

  game::FirebaseManager* addManager(bool autoInit = false) {
    engine::GameObject* obj = engine::GameObject::create("Firebase");
    obj->setActive(false);
    auto* manager = obj->addComponent<game::FirebaseManager>();
    manager->autoInitOnAwake = autoInit;
    obj->setActive(true);
    return manager;
  }

  void writeRemote(const std::string& text) {
    std::ofstream(dir / "remote.json", std::ios::binary) << text;
    remote().setDocumentPath(dir / "remote.json");
  }

  // Lets worker answers arrive and the main thread pick them up.
  void settle(int frames = 4) {
    for (int i = 0; i < frames; ++i) {
      EXPECT_TRUE(analytics().callbacks().waitIdle());
      EXPECT_TRUE(remote().callbacks().waitIdle());
      eng->step();
    }
  }

  // The game's events, in the order written.
  std::vector<nlohmann::ordered_json> events() {
    EXPECT_TRUE(analytics().flushEvents());
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(dir / "events.jsonl");
    for (std::string line; std::getline(in, line);) {
      nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
      if (!sessionEvent(event)) out.push_back(std::move(event));
    }
    return out;
  }
  // One the service logs by itself when collection goes on.
  static bool sessionEvent(const nlohmann::ordered_json& event) {
    return event["event"] == engine::AnalyticsService::kFirstOpenEvent ||
           event["event"] == engine::AnalyticsService::kSessionStartEvent;
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> eng;
  std::filesystem::path dir;
};
