#pragma once
// The device tier for the run report ("deviceTier"): every tier applied, at
// a scene's start or by the frame-rate watchdog, with the quality level it
// left in force, and what is in force at the report.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"

namespace racer {

class TierRecorder final : public engine::EngineModule {
 public:
  // Listens to the current engine's tier changes from now on.
  TierRecorder();

  void sceneUnloading(engine::Scene& scene) override;
  void report(nlohmann::json& out) override;

 private:
  struct Apply {
    int tier = 0;
    bool atStart = true;
    std::string scene;
    double realtime = 0;
    int frame = 0;
    int qualityLevel = 0;
  };
  std::vector<Apply> applies_;
  bool nextAtStart_ = true;  // a scene's first apply is its tier component's creation
};

}  // namespace racer
