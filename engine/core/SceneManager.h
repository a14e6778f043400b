#pragma once
// The build list and scene loading. Scenes are made by registered builder
// functions; a load by name or index replaces the current scene at the start
// of the next frame. A name that is not in the build list is refused with an
// error, never treated as a path.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// Progress of a background load.
class AsyncLoad {
 public:
  // 0 .. 0.9 while loading, 0.9 while waiting for activation, 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  int index_ = -1;
  int framesLeft_ = 0;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(&engine) {}

  // Appends a scene to the build list (its index is its position). A builder
  // registered again under the same name replaces the old one.
  int registerScene(std::string name, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(entries_.size()); }
  // Empty for an index outside the list.
  std::string sceneNameAt(int index) const;
  // -1 when not in the list.
  int buildIndexOf(std::string_view name) const;

  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  // Loads over a few frames with progress; null when refused.
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);

  std::string activeSceneName() const;
  int activeSceneIndex() const;

  // Called after every scene load with the new scene.
  int addSceneLoadedListener(std::function<void(Scene&)> f);
  void removeSceneLoadedListener(int id);

  // Frames a background load takes before it can activate.
  static constexpr int kAsyncLoadFrames = 3;

 private:
  friend class Engine;
  friend SceneManager& sceneManager();
  SceneManager() = default;  // the stand-by one, without an engine
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  // Called by the engine at frame start: the index to load, or -1.
  int takePending();
  const SceneBuilder* builderAt(int index) const;
  void notifyLoaded(Scene& s);

  Engine* engine_ = nullptr;
  std::vector<Entry> entries_;
  int pending_ = -1;
  std::vector<std::shared_ptr<AsyncLoad>> async_;
  std::vector<std::pair<int, std::function<void(Scene&)>>> loadedListeners_;
  int nextListener_ = 1;
  friend class AsyncLoadAccess;
};

// The current engine's scene manager. Without an engine, a stand-by one with
// an empty build list: loads are refused with an error, the active scene
// reads as "" with index -1.
SceneManager& sceneManager();

}  // namespace engine
