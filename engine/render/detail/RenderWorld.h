#pragma once
// Inside the render library: the components that are enabled and active now,
// in the order they were enabled. They add themselves in onEnable and leave
// in onDisable (or when destroyed), so a frame never walks the scene.

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class Light;
class LensFlare;
class ParticleSystem;
class PostProcessVolume;

namespace render_detail {

template <class T>
struct Registry {
  std::vector<T*> items;
  void add(T* t) {
    if (std::find(items.begin(), items.end(), t) == items.end()) items.push_back(t);
  }
  void remove(T* t) { std::erase(items, t); }
};

struct World {
  Registry<Camera> cameras;
  Registry<Renderer> renderers;
  Registry<Light> lights;
  Registry<LensFlare> flares;
  Registry<ParticleSystem> particles;
  Registry<PostProcessVolume> volumes;
};

World& world();

}  // namespace render_detail
}  // namespace engine
