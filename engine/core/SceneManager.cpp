/*
 * Keeps the build list and records load requests, but runs no scene builder itself. loadScene()
 * stores an index in pending_, and loadSceneAsync() adds an operation to async_. The engine calls
 * takePending() once per frame, which reduces both to a single index to load, and notifyLoaded()
 * then tells the listeners about the new scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

SceneManager& sceneManager() {
  if (Engine* e = Engine::current()) return e->scenes();
  static SceneManager standby;
  return standby;
}

int SceneManager::registerScene(std::string name, SceneBuilder builder) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) {
      // The entry keeps its position, so build indices already handed out stay valid.
      entries_[i].builder = std::move(builder);
      return static_cast<int>(i);
    }
  entries_.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(entries_.size()) - 1;
}

std::string SceneManager::sceneNameAt(int index) const {
  if (index < 0 || index >= sceneCount()) return {};
  return entries_[static_cast<size_t>(index)].name;
}

int SceneManager::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

const SceneBuilder* SceneManager::builderAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  // Points into entries_, so registering another scene may invalidate it.
  return &entries_[static_cast<size_t>(index)].builder;
}

bool SceneManager::loadScene(std::string_view name) {
  if (!mainThreadCall("SceneManager::loadScene")) return false;
  int idx = buildIndexOf(name);
  if (idx < 0) {
    log::error("Scene '" + std::string(name) +
               "' cannot be loaded because it is not in the build list");
    return false;
  }
  // Only one request is held: a second loadScene() before the next frame replaces the first.
  pending_ = idx;
  return true;
}

bool SceneManager::loadScene(int buildIndex) {
  if (!mainThreadCall("SceneManager::loadScene")) return false;
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log::error("Scene with build index " + std::to_string(buildIndex) +
               " cannot be loaded because it is not in the build list");
    return false;
  }
  pending_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
  if (!mainThreadCall("SceneManager::loadSceneAsync")) return nullptr;
  int idx = buildIndexOf(name);
  if (idx < 0) {
    log::error("Scene '" + std::string(name) +
               "' cannot be loaded because it is not in the build list");
    return nullptr;
  }
  return loadSceneAsync(idx);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
  if (!mainThreadCall("SceneManager::loadSceneAsync")) return nullptr;
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log::error("Scene with build index " + std::to_string(buildIndex) +
               " cannot be loaded because it is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<AsyncLoad>();
  op->index_ = buildIndex;
  op->framesLeft_ = kAsyncLoadFrames;
  async_.push_back(op);
  return op;
}

// With kAsyncLoadFrames at 3, the first three calls set progress to 0.3, 0.6 and 0.9, and the
// fourth can activate the load. A load whose allowSceneActivation is false stays in the list at
// 0.9 and is looked at again on the next call.
int SceneManager::takePending() {
  // Background loads advance one step per frame; the first ready one wins.
  for (auto it = async_.begin(); it != async_.end(); ++it) {
    auto& op = *it;
    if (op->framesLeft_ > 0) {
      op->framesLeft_--;
      op->progress_ = 0.9f * (1.0f - static_cast<float>(op->framesLeft_) / kAsyncLoadFrames);
      continue;
    }
    if (op->allowSceneActivation) {
      // Read before the erase, because op refers to the element being removed.
      int idx = op->index_;
      op->progress_ = 1.0f;
      op->done_ = true;
      async_.erase(it);
      // A finished background load takes precedence: a plain request waiting in the same frame is
      // dropped.
      pending_ = -1;
      return idx;
    }
  }
  int p = pending_;
  pending_ = -1;
  return p;
}

std::string SceneManager::activeSceneName() const {
  return engine_ ? engine_->activeScene().name() : std::string();
}

int SceneManager::activeSceneIndex() const { return engine_ ? engine_->activeScene().buildIndex() : -1; }

int SceneManager::addSceneLoadedListener(std::function<void(Scene&)> f) {
  int id = nextListener_++;
  loadedListeners_.emplace_back(id, std::move(f));
  return id;
}

void SceneManager::removeSceneLoadedListener(int id) {
  std::erase_if(loadedListeners_, [id](const auto& p) { return p.first == id; });
}

void SceneManager::notifyLoaded(Scene& s) {
  // Iterates over a copy, so a listener may add or remove listeners while it runs. One added now
  // is first called for the next load, and one removed now is still called in this round.
  auto copy = loadedListeners_;
  for (auto& [id, f] : copy) {
    try {
      f(s);
    } catch (const std::exception& e) {
      // Logged here so that the remaining listeners still run.
      log::exception(e);
    }
  }
}

}  // namespace engine
