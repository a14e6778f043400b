/*
 * Keeps local position, rotation and scale as the source of truth and derives the world matrix and
 * rotation from them on demand. A change marks the node and its descendants dirty; the next world
 * read recomputes the dirty ancestors first, then the node. World setters convert through the
 * parent and end in the local setters, which refuse non-finite input. Hierarchy edits raise a
 * global version counter, and watched transforms are queued for whoever calls takeMoved.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// One counter for the whole process, shared by all engines. Starting at 1 lets a cache that begins
// at 0 see itself as stale.
std::uint64_t gHierarchyVersion = 1;
}  // namespace

std::uint64_t Transform::hierarchyVersion() { return gHierarchyVersion; }
void Transform::hierarchyChanged() { ++gHierarchyVersion; }

namespace {
struct MovedTransforms {
  std::vector<Transform*> list;
};
}  // namespace

Transform::~Transform() {
  // The list holds raw pointers, so a queued transform must take itself off before it dies.
  if (queued_) std::erase(engineState<MovedTransforms>().list, this);
}

void Transform::queueMoved() {
  queued_ = true;
  engineState<MovedTransforms>().list.push_back(this);
}

void Transform::takeMoved(std::vector<Transform*>& out) {
  auto& list = engineState<MovedTransforms>().list;
  // The caller's old contents land in the list and are cleared at once, so the two vectors trade
  // their storage instead of allocating anew.
  out.swap(list);
  list.clear();
  // With the flag reset, the next change can queue the transform again.
  for (Transform* t : out) t->queued_ = false;
}

void Transform::markDirty() {
  // Comes before the early return, so a transform that is watched while already dirty is still
  // queued.
  if (watched_ && !queued_) queueMoved();
  if (dirty_) return;  // a dirty node's descendants are already dirty
  dirty_ = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(const Vector3& p) {
  if (!p.isFinite()) {
    log::error("Refused a non-finite position", owner_);
    return;
  }
  localPosition_ = p;
  // Clearing the flag gets markDirty past its early return, so the direct children are visited
  // even if this node was already dirty.
  dirty_ = false;
  markDirty();
}

void Transform::setLocalRotation(const Quaternion& q) {
  if (!q.isFinite()) {
    log::error("Refused a non-finite rotation", owner_);
    return;
  }
  localRotation_ = q.normalized();
  dirty_ = false;
  markDirty();
}

void Transform::setLocalScale(const Vector3& s) {
  if (!s.isFinite()) {
    log::error("Refused a non-finite scale", owner_);
    return;
  }
  localScale_ = s;
  dirty_ = false;
  markDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
      // The recursive call brings the parent up to date first, which keeps the rule that a clean
      // node has clean ancestors.
      world_ = parent_->localToWorldMatrix() * local;
      // Rotation is combined separately because scale in the matrix would distort it; normalizing
      // stops rounding errors from building up down the chain.
      worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const { return localToWorldMatrix().getPosition(); }

void Transform::setPosition(const Vector3& p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  // Called for its side effect: it refreshes worldRotation_ when dirty.
  localToWorldMatrix();
  return worldRotation_;
}

void Transform::setRotation(const Quaternion& q) {
  setLocalRotation(parent_ ? Quaternion::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
  setPosition(p);
  setRotation(q);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Multiplies component by component and leaves rotation out: x scales of 2 on the parent and 3
  // here give 6.
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::scale(s, p->localScale_);
  return s;
}

Vector3 Transform::transformPoint(const Vector3& p) const {
  return localToWorldMatrix().multiplyPoint3x4(p);
}

Vector3 Transform::inverseTransformPoint(const Vector3& p) const {
  return localToWorldMatrix().inverse().multiplyPoint3x4(p);
}

Vector3 Transform::inverseTransformDirection(const Vector3& d) const {
  return Quaternion::inverse(rotation()) * d;
}

Vector3 Transform::transformVector(const Vector3& v) const {
  return localToWorldMatrix().multiplyVector(v);
}

Vector3 Transform::inverseTransformVector(const Vector3& v) const {
  return localToWorldMatrix().inverse().multiplyVector(v);
}

void Transform::translate(const Vector3& d, Space space) {
  // transformDirection leaves scale out, so a step along the object's own axes keeps its length in
  // world units.
  setPosition(position() + (space == Space::Self ? transformDirection(d) : d));
}

void Transform::rotate(const Vector3& e, Space space) {
  Quaternion q = Quaternion::euler(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(const Vector3& axis, float angleDeg, Space space) {
  if (space == Space::Self)
    setLocalRotation(localRotation_ * Quaternion::angleAxis(angleDeg, axis));
  else
    setRotation(Quaternion::angleAxis(angleDeg, axis) * rotation());
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float angleDeg) {
  Quaternion q = Quaternion::angleAxis(angleDeg, axis);
  // Turns the offset from the pivot. With the pivot at x = 1 and the object at x = 3, half a turn
  // about y takes the offset from 2 to -2 and the object to x = -1.
  Vector3 pos = point + q * (position() - point);
  setPosition(pos);
  setRotation(q * rotation());
}

void Transform::lookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  // Compares squared length, so a target closer than about 1e-6 gives no usable direction and the
  // rotation stays as it is.
  if (d.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(d, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::getChild(int index) const {
  if (index < 0 || index >= childCount()) {
    log::error("Transform child out of bounds", owner_);
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view name) const {
  auto slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() == head) {
      if (slash == std::string_view::npos) return c;
      // Siblings may share a name: if the first "a" has no "b" below it, the search for "a/b" goes
      // on to the next "a".
      if (Transform* r = c->find(name.substr(slash + 1))) return r;
    }
  }
  return nullptr;
}

Transform* Transform::findDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_->name() == name) return c;
    // A child's whole subtree is searched before its next sibling, so a deep match can win over a
    // shallower one further along.
    if (Transform* r = c->findDeep(name)) return r;
  }
  return nullptr;
}

int Transform::siblingIndex() const {
  if (parent_) {
    const auto& list = parent_->children_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
  }
  if (!owner_->scene()) return 0;
  const auto& roots = owner_->scene()->roots();
  auto r = std::find(roots.begin(), roots.end(), owner_);
  // A root missing from its scene's list reports 0, the same as the first root.
  return r == roots.end() ? 0 : static_cast<int>(r - roots.begin());
}

void Transform::setSiblingIndex(int index) {
  hierarchyChanged();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index counts places after the removal. Moving A to 1 in A, B, C leaves B, C and then
    // gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
  } else if (owner_->scene()) {
    auto& list = owner_->scene()->roots_;
    auto it = std::find(list.begin(), list.end(), owner_);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, owner_);
  }
}

// Relies on the clamp in setSiblingIndex to bring the large index down to the end.
void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

bool Transform::isChildOf(const Transform& other) const {
  // Starts at this node, so a transform counts as a child of itself; setParent relies on that to
  // refuse self-parenting.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Each setParent call removes the child from children_, which is what ends the loop.
void Transform::detachChildren() {
  while (!children_.empty()) children_.back()->setParent(nullptr, true);
}

void Transform::detachFromParentList() {
  hierarchyChanged();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
  } else if (owner_->scene()) {
    owner_->scene()->removeRoot(owner_);
  }
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) {
    log::error("Cannot make an object a child of its own descendant", owner_);
    return;
  }
  // The world pose must be read before detaching, since it is derived through the old parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  detachFromParentList();
  hierarchyChanged();
  if (newParent) {
    Scene* target = newParent->owner_->scene();
    if (target && owner_->scene() && target != owner_->scene()) owner_->scene()->transferTo(owner_, *target);
    parent_ = newParent;
    newParent->children_.push_back(this);
  } else if (owner_->scene()) {
    owner_->scene()->addRoot(owner_);
  }
  dirty_ = false;
  markDirty();
  // Without this step the local values stay as they were, so the object moves along with its new
  // parent's space.
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->inverseTransformPoint(wp);
      localRotation_ = (Quaternion::inverse(parent_->rotation()) * wr).normalized();
      Vector3 ps = parent_->lossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3 locally. A zero parent axis gives 0
      // instead of a division by zero.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
    dirty_ = false;
    markDirty();
  }
  // Done last, when the new parent is linked; a root has no ancestor to switch it off, so it
  // passes true.
  owner_->refreshActive(parent_ ? parent_->owner_->activeInHierarchy() : true);
}

}  // namespace engine
