#pragma once
// A platform service plugged into the frame loop (physics, drawing, sound,
// input, UI). The core calls these at their places in the frame; it never
// knows what a module does.

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Scene;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // Before a scene's objects are destroyed on unload.
  virtual void sceneUnloading(Scene&) {}
  // After a scene's objects were built and woken.
  virtual void sceneLoaded(Scene&) {}
  // Once per fixed step, after every fixedUpdate (dt in seconds).
  virtual void fixedStep(float /*dt*/) {}
  // After the fixed steps, before update: read devices and events.
  virtual void input() {}
  // After lateUpdate.
  virtual void render() {}
  // After end-of-frame sequences and deferred destruction.
  virtual void frameEnd() {}
  // The engine is shutting down (modules are destroyed in reverse order).
  virtual void shutdown() {}
  // Adds this module's figures to the run report.
  virtual void report(nlohmann::json&) {}
};

}  // namespace engine
