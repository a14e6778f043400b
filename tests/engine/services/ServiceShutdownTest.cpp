// A service destroyed while its worker still holds a job: the worker finishes
// the job before the members the job uses go.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include "engine/services/AnalyticsService.h"
#include "engine/services/RemoteConfigService.h"

using engine::CallbackMode;
using engine::RemoteConfigAnswer;

namespace {

// Lets the worker's first job go on only once the service's destruction has
// begun, so the second job is still queued when it does.
template <class Service>
struct Doomed : Service {
  std::promise<void> destroying;
  std::shared_future<void> gate = destroying.get_future().share();
  ~Doomed() { destroying.set_value(); }
};

class ServiceShutdown : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("racer-shutdown-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
};

TEST_F(ServiceShutdown, RemoteConfigRunsAQueuedActivateBeforeItsMembersGo) {
  const auto doc = dir / "rc.json";
  std::ofstream(doc) << R"({"k":"v"})";
  auto* service = new Doomed<engine::RemoteConfigService>;
  service->setDocumentPath(doc);
  service->callbacks().setMode(CallbackMode::WorkerThread);
  std::atomic<bool> activated{false};
  service->fetch(0.0, [gate = service->gate](const RemoteConfigAnswer&) { gate.wait(); });
  service->activate([&](const RemoteConfigAnswer& a) { activated = a.activated; });
  delete service;
  EXPECT_TRUE(activated.load());
}

TEST_F(ServiceShutdown, AnalyticsLogsAnEventFromAQueuedAnswerBeforeItsMembersGo) {
  const auto events = dir / "events.jsonl";
  auto* service = new Doomed<engine::AnalyticsService>;
  service->setEventFile(events);
  service->setCollectionEnabled(true);
  service->callbacks().setMode(CallbackMode::WorkerThread);
  service->checkAndFixDependencies([gate = service->gate](const engine::DependencyAnswer&) { gate.wait(); });
  service->checkAndFixDependencies([service](const engine::DependencyAnswer&) { service->logEvent("late"); });
  delete service;
  std::ifstream in(events);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(text.find(R"("event":"late")"), std::string::npos) << text;
}

}  // namespace
