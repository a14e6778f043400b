// The real-clock loop: each frame lasts the true time since the one before,
// and a scene load does not pass for a frame.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

// Every frame takes kWork seconds of the posed clock; it records the frame
// times the engine hands out, reloads the scene at one frame and quits at
// another.
struct Timeline {
  double clock = 100.0;
  std::vector<float> frames;
  int reloadAt = -1;
  int quitAt = 0;
};
constexpr double kWork = 0.016;
constexpr double kLoad = 2.5;

class Frame : public engine::Component {
 public:
  Timeline* run = nullptr;
  void update() override {
    run->frames.push_back(engine::Time::unscaledDeltaTime());
    run->clock += kWork;
    const int n = static_cast<int>(run->frames.size());
    if (n == run->reloadAt) engine::sceneManager().loadScene("Slow");
    if (n == run->quitAt) engine::Application::quit();
  }
};

TEST(RealClock, FramesAfterASlowSceneLoadLastTheTrueTimeBetweenFrames) {
  auto run = std::make_shared<Timeline>();
  engine::EngineSettings settings;
  settings.simulatedClock = false;
  // Each reading takes a microsecond, as a real one does.
  settings.realClock = [run] { return run->clock += 1e-6; };
  engine::Engine eng(settings);
  eng.scenes().registerScene("Slow", [run](engine::Scene&) {
    run->clock += kLoad;  // a load that takes its time
    engine::GameObject::create("Frame")->addComponent<Frame>()->run = run.get();
  });
  run->reloadAt = 5;
  run->quitAt = 12;
  eng.scenes().loadScene("Slow");
  eng.run();

  ASSERT_EQ(run->frames.size(), 12u);
  EXPECT_EQ(run->frames[0], 0.0f) << "the first frame has none before it";
  for (std::size_t i = 1; i < run->frames.size(); ++i)
    EXPECT_NEAR(run->frames[i], kWork, 1e-4) << "frame " << i + 1;
}

}  // namespace
