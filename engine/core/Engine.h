#pragma once
// The engine instance: owns the scenes, the persistent objects, the modules,
// the sequence scheduler and the state of its libraries (time, application
// and device facts, random source, physics and render settings, preference
// store, services), and runs the frame loop. The static facades (Time,
// Application, Random, Physics, SavedPrefs, ...) forward to the current
// engine, so a fresh engine is a fresh world. One frame:
//   pending scene load; time advances; start for new components; zero or more
//   fixed steps (fixedUpdate, modules' fixedStep, sequences waiting for a fixed
//   step); input; update; jobs posted to the main thread; sequences waiting
//   for a frame or for time; delayed calls; lateUpdate; render; end-of-frame
//   sequences; deferred destruction.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateSlots.h"

namespace engine {

struct EngineSettings {
  // Simulated clock: every frame lasts frameDt seconds and the loop runs as
  // fast as it can. Otherwise frames follow the real clock.
  bool simulatedClock = true;
  float frameDt = 1.0f / 60.0f;  // s
  bool headless = true;
  // Seconds on a monotonic clock, read by the real-clock loop; the steady
  // clock when empty (tests pose their own).
  std::function<double()> realClock;
};

// Real time the last frame spent in each part of the loop, in microseconds.
struct FrameTimes {
  double starts = 0;
  double fixedUpdate = 0;   // fixedUpdate and sequences waiting for a fixed step
  double fixedModules = 0;  // the modules' fixed steps (physics)
  double input = 0;
  double update = 0;        // update, sequences waiting for a frame or time, delayed calls
  double lateUpdate = 0;
  double render = 0;        // the modules' drawing
  double end = 0;           // end-of-frame sequences, destruction, the modules' frame end
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the latest one constructed), or null. Any thread.
  static Engine* current();

  // This engine's value of a library's state type, made on first use. Any thread.
  template <class T>
  T& state() {
    return states_.get<T>();
  }
  // The thread that created the engine: scene changes, objects, components
  // and sequences belong to it.
  std::thread::id mainThread() const { return mainThread_; }

  const EngineSettings& settings() const { return settings_; }
  SceneManager& scenes() { return *scenes_; }

  template <class M>
  M* addModule(std::unique_ptr<M> m) {
    M* raw = m.get();
    modules_.push_back(std::move(m));
    return raw;
  }
  template <class M>
  M* module() const {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<M*>(m.get())) return t;
    return nullptr;
  }

  // Runs one frame. With a real clock, dt is measured; on a simulated clock it
  // is frameDt unless given.
  void step();
  void step(float realDt);
  void runFrames(int frames);
  // Runs frames until this much unscaled time has passed.
  void runSeconds(float seconds);
  // Runs until quit is requested (or forever).
  void run();

  bool quitRequested() const;
  const FrameTimes& lastFrameTimes() const { return times_; }
  // Pause hook used by drawing on a real clock (frame pacing).
  void setFramePacer(std::function<void(double frameStartSeconds)> pacer) {
    pacer_ = std::move(pacer);
  }

  // Run report: modules and components may add figures under their own keys.
  nlohmann::json& report() { return report_; }
  // Calls writer with the report each time it is filled and before a scene
  // unloads, for as long as owner lives: figures that change while the run
  // goes stay current, and those of a scene stay as it left them.
  void addReportWriter(const Object& owner, std::function<void(nlohmann::json&)> writer);
  void fillReport();

  // Scenes: the one that is active now, the persistent one.
  Scene& activeScene();
  Scene& persistentScene() { return *persistent_; }
  // The scene that new objects go to (the one being built, or the active one).
  Scene& creationScene();

  // Opens a construction scope: objects created in it wake only when the
  // outermost scope closes.
  void beginConstruction(Scene* target = nullptr);
  void endConstruction();
  bool constructing() const { return !construction_.empty(); }

  // Internal, for components and objects.
  void queueStart(Component* c);
  void scheduleDestroy(Object* o, float delay);
  void destroyNow(Object* o);
  void registerComponent(Component* c);

 public:
  struct Impl;
  Impl& impl() { return *impl_; }
  // Moves a root object tree to the persistent scene.
  void keepAcrossLoads(GameObject* root);

 private:
  friend class SceneManager;
  friend class Scene;
  friend struct SequenceRunner;
  friend class Component;

  void loadPending();
  void runStarts();
  void runFixedSteps();
  void runPosted();
  void forEachRunnable(std::vector<Component*>& list, void (Component::*hook)());
  void collectGarbage();
  void destroyObjectTree(GameObject* g);
  void destroyComponent(Component* c);
  void swapScene(std::unique_ptr<Scene> next);
  void runReportWriters();
  // The real-clock loop's clock, in seconds.
  double realSeconds() const;

  EngineSettings settings_;
  std::thread::id mainThread_;
  StateSlots states_;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::vector<Scene*> construction_;
  std::vector<GameObject*> constructed_;
  std::function<void(double)> pacer_;
  // The real-clock loop's reading of the end of the latest scene load, and
  // how many loads there have been.
  double lastLoadEnd_ = 0;
  unsigned loads_ = 0;
  nlohmann::json report_ = nlohmann::json::object();
  FrameTimes times_;
  std::vector<std::pair<std::shared_ptr<bool>, std::function<void(nlohmann::json&)>>> reportWriters_;
};

// The current engine's value of a state type. Without an engine, the
// stand-by value of the process, which belongs to no engine: facades read
// defaults before the first engine and after the last and never crash, and
// nothing set there reaches an engine.
template <class T>
T& engineState() {
  if (Engine* e = Engine::current()) return e->state<T>();
  static T standby{};
  return standby;
}

// Object lifetime and lookups, on the current engine.

// Destroys an object (and its children) or a component at the end of this
// frame, or after delay seconds of game time.
void destroy(Object* object, float delaySeconds = 0.0f);
// Destroys at once: callbacks run now; the memory lives until the frame ends.
void destroyImmediate(Object* object);
// Keeps a root object (and its children) across scene loads.
void dontDestroyOnLoad(GameObject* root);
// Builds the prefab, places its root and wakes it (awake and onEnable run
// inside the call). Null and an error for an empty prefab.
GameObject* instantiate(const Prefab& prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Clones an object tree (components that can clone themselves).
GameObject* instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

// Calls f on every component of type T: active scene first, then persistent
// objects; roots in order, depth-first, components in order.
void forEachComponent(bool includeInactive, const std::function<bool(Component&)>& f);

template <class T>
T* findObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  forEachComponent(includeInactive, [&](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) {
      found = t;
      return true;
    }
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
  std::vector<T*> r;
  forEachComponent(includeInactive, [&](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) r.push_back(t);
    return false;
  });
  return r;
}

// RAII construction scope.
class ConstructionScope {
 public:
  explicit ConstructionScope(Scene* target = nullptr);
  ~ConstructionScope();
};

}  // namespace engine
