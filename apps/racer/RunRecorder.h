#pragma once
// Records what a run went through, for its report: the scenes in the order
// they were active, each with the run's unscaled seconds and frame numbers
// at its start and end ("scenes"), and the saved preferences written while
// the run went, each key once, in the order first written, with its last
// type and value ("prefsWritten").

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {
class PrefStore;
}

namespace racer {

class RunRecorder final : public engine::EngineModule {
 public:
  // Listens to this store's writes from now on.
  explicit RunRecorder(engine::PrefStore& prefs);
  ~RunRecorder() override;

  void sceneLoaded(engine::Scene& scene) override;
  void sceneUnloading(engine::Scene& scene) override;
  void shutdown() override;
  void report(nlohmann::json& out) override;

 private:
  struct Visit {
    std::string name;
    int buildIndex = -1;
    double start = 0;
    double end = -1;  // -1 while active
    int startFrame = 0;
    int endFrame = 0;
  };
  struct Write {
    std::string key;
    nlohmann::json type;
    nlohmann::json value;
  };

  engine::PrefStore* prefs_;
  std::vector<Visit> scenes_;
  std::vector<Write> writes_;
};

}  // namespace racer
