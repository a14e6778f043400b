#pragma once
// Plays a script as the run goes. Actions run in the order written: each
// waits for its timing and for the action before it; those whose timings
// already hold run in the same frame. The runner looks at the timings in the
// input step, ahead of the input module, so what it injects reaches the game
// in that same frame. Each action is logged and goes into the report
// ("script") with the frame, the game and real seconds and the scene it ran
// in, or why it failed; an action whose object is missing fails and the
// script goes on.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/racer/Script.h"
#include "engine/core/EngineModule.h"

namespace engine {
class Engine;
}

namespace racer {

class ScriptRunner final : public engine::EngineModule {
 public:
  explicit ScriptRunner(Script script);

  void input() override;
  void frameEnd() override;
  void report(nlohmann::json& out) override;

  // At the end of the run: logs each action that never came. True when
  // every action ran and none failed.
  bool finish();
  int failed() const { return failed_; }
  bool takesScreenshots() const { return script_.takesScreenshots(); }
  int notReached() const;

 private:
  struct Outcome {
    bool ran = false;
    int frame = 0;
    double time = 0;
    double realTime = 0;
    std::string scene;
    std::string error;  // empty: done
  };
  bool due(const ScriptTiming& t) const;
  void run(std::size_t index);
  void fail(std::size_t index, const std::string& why);
  bool pointerAt(const ScriptAction& a, float& x, float& y, std::string& why) const;

  Script script_;
  std::vector<Outcome> outcomes_;
  std::size_t next_ = 0;
  std::vector<std::size_t> shots_;  // screenshots waiting for their frame
  int failed_ = 0;
};

// Adds the runner to the engine. Call it before the input module is
// installed, so the runner's input step comes first.
ScriptRunner* installScriptRunner(engine::Engine& engine, Script script);

}  // namespace racer
