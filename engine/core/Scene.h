#pragma once
// A loaded scene: owns its game objects, in creation order, with its roots.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // Root objects in order (creation order unless moved).
  const std::vector<GameObject*>& roots() const { return roots_; }
  int objectCount() const { return static_cast<int>(owned_.size()); }
  // Creates an active object in this scene (woken at once unless a
  // construction scope is open).
  GameObject* createObject(std::string name = "GameObject");

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  void addRoot(GameObject* g);
  void removeRoot(GameObject* g);
  // Moves an object tree's ownership to another scene.
  void transferTo(GameObject* root, Scene& other);
  std::unique_ptr<GameObject> release(GameObject* g);

  std::string name_;
  int buildIndex_;
  std::vector<GameObject*> roots_;
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned_;
};

}  // namespace engine
