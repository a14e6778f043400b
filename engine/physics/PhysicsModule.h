#pragma once
// Runs physics in the frame loop: one world per scene, stepped at every
// fixed step (none run while the time scale is 0). Before a step, objects
// moved by code and kinematic bodies are brought into the world and the
// wheels run; after it, bodies' poses go back to their objects and contact
// callbacks are sent. Before update, interpolating bodies' objects show the
// pose between the last two steps.
//
// Physics components add the module to the current engine when it has none.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;
class PhysicsWorld;
class Scene;
class Transform;

class PhysicsModule : public EngineModule {
 public:
  PhysicsModule();
  ~PhysicsModule() override;

  // The current engine's module; added when missing and create is set.
  // Null without an engine.
  static PhysicsModule* get(bool create = true);

  // The world of a scene, made on first use.
  PhysicsWorld& worldFor(Scene& scene);
  // The world of the active scene; null when there is no engine.
  static PhysicsWorld* activeWorld();

  // Real time the worlds of the loaded scenes spent running wheels (ground
  // rays and tyre forces), microseconds since each world was made.
  double wheelMicroseconds() const;

  void fixedStep(float dt) override;
  void input() override;
  void sceneUnloading(Scene& scene) override;
  void frameEnd() override;
  void shutdown() override;
  void report(nlohmann::json& out) override;

 private:
  std::unordered_map<Scene*, std::unique_ptr<PhysicsWorld>> worlds_;
  std::vector<std::unique_ptr<PhysicsWorld>> retired_;  // scenes gone, freed at frame end
  long long steps_ = 0;
  std::vector<PhysicsWorld*> stepping_;  // kept for their storage
  std::vector<Transform*> moved_;
};

}  // namespace engine
