#pragma once
// Position, rotation and scale of a game object, with its parent and ordered
// children. Every game object has exactly one; it lives as long as its object.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  GameObject& gameObject() const { return *owner_; }

  // Local values are relative to the parent.
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::euler(e)); }

  // World values.
  Vector3 position() const;
  void setPosition(const Vector3& p);
  Quaternion rotation() const;
  void setRotation(const Quaternion& q);
  void setPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vector3& e) { setRotation(Quaternion::euler(e)); }
  // World scale, ignoring skew.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(const Vector3& f) { setRotation(Quaternion::lookRotation(f)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 transformPoint(const Vector3& p) const;
  Vector3 inverseTransformPoint(const Vector3& p) const;
  // Rotation only.
  Vector3 transformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 inverseTransformDirection(const Vector3& d) const;
  // Rotation and scale.
  Vector3 transformVector(const Vector3& v) const;
  Vector3 inverseTransformVector(const Vector3& v) const;

  void translate(const Vector3& d, Space space = Space::Self);
  void rotate(const Vector3& eulerDeg, Space space = Space::Self);
  void rotate(const Vector3& axis, float angleDeg, Space space = Space::Self);
  void rotateAround(const Vector3& point, const Vector3& axis, float angleDeg);
  void lookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
  void lookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
    lookAt(target.position(), worldUp);
  }

  // Hierarchy. A null parent makes this a root of its scene.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* getChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Direct child by exact name; "a/b" walks down a path. Inactive children count.
  Transform* find(std::string_view name) const;
  // Depth-first search of all descendants by exact name.
  Transform* findDeep(std::string_view name) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const Transform& other) const;
  void detachChildren();

  // Changes whenever any object gets another parent or sibling place, or a
  // scene's roots change; caches of the hierarchy compare it to stay valid.
  static std::uint64_t hierarchyVersion();

  // For caches of world poses (the physics module keeps static colliders in
  // step so): a watched transform whose world pose changes after it was last
  // read goes on its engine's list of moved transforms, once until the list
  // is taken. The pointers taken are valid during the taker's call only.
  void setWatched(bool on) { watched_ = on; }
  bool watched() const { return watched_; }
  static void takeMoved(std::vector<Transform*>& out);

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  explicit Transform(GameObject* owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  static void hierarchyChanged();
  void queueMoved();
  void markDirty();
  void detachFromParentList();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
  mutable bool dirty_ = true;
  bool watched_ = false;
  bool queued_ = false;  // on the moved list
};

}  // namespace engine
