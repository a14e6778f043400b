/*
 * Mirrors a scene's colliders and rigid bodies into a Bullet world, steps it, and brings poses,
 * contacts and query hits back. Most edits just mark bindings dirty; prepareStructure rebuilds
 * colliders first and then bodies, before a step or a query. A step then reads moved transforms,
 * runs wheels and Bullet once per substep while gathering contacts in pairs_, writes poses out,
 * and calls components last. Bullet holds a body at its centre of mass, the game sees the object's
 * origin, and the transform may show an interpolated pose, so BodyBinding keeps the three apart.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/RayCaster.h"

namespace engine {

using detail::fromBt;
using detail::toBt;

namespace {

// Collision pairs count as touching up to this gap (m); triggers need overlap.
constexpr float kContactOffset = 0.01f;
// Longest ray Bullet is asked for (m); longer ones are cut here.
constexpr float kMaxQueryDistance = 10000.0f;
// A body has to stay under both speeds for a while before Bullet lets it sleep.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
// Limits what substeps() returns, since one substep costs a full Bullet step for the whole world.
constexpr int kMaxSubsteps = 32;

// Groups passed when objects join the broadphase. Static objects take a mask without the static
// group, so two pieces of level geometry do not form a pair.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;

// Objects this world adds carry an ObjectLink: a body's link has a null collider, while a collider
// with an object of its own fills in the collider and, if it rides one, the body.
ObjectLink* linkOf(const btCollisionObject* o) {
  return o ? static_cast<ObjectLink*>(o->getUserPointer()) : nullptr;
}

// Solid colliders of a body share one Bullet object, so an ignored pair cannot be refused for the
// object as a whole. Bullet asks here per child shape instead, and the user pointers set in
// rebuildCollider lead back to the colliders. A shape without one is let through.
bool childPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ca = static_cast<const Collider*>(a->getUserPointer());
  auto* cb = static_cast<const Collider*>(b->getUserPointer());
  return !(ca && cb && PhysicsWorld::ignores(ca, cb));
}

// Scale is not part of the pose; rebuildCollider works it into the shape and its offset.
btTransform poseOf(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

bool samePose(const Transform& t, const Vector3& p, const Quaternion& q) {
  return t.position() == p && t.rotation() == q;
}

// Signs are dropped so that sizes stay positive: a scale of (-2, 1, 1) gives (2, 1, 1).
Vector3 absScale(const Transform& t) {
  Vector3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Volume of a convex shape for splitting a body's mass (m³).
float volumeOf(const btCollisionShape* s) {
  switch (s->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      // With the margin these are the full half extents given to the constructor; without it the
      // box would come out too small.
      btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
      return 8.0f * h.x() * h.y() * h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      float r = static_cast<const btSphereShape*>(s)->getRadius();
      return 4.0f / 3.0f * SIMD_PI * r * r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCapsuleShape*>(s);
      // Bullet's half height leaves out the round caps. With r = 0.5 and a half height of 0.5, h
      // is 1 and the volume is 0.785 + 0.524 = 1.309.
      float r = c->getRadius(), h = 2.0f * c->getHalfHeight();
      return SIMD_PI * r * r * h + 4.0f / 3.0f * SIMD_PI * r * r * r;
    }
    default:
      // Meshes end here too, but rebuildCollider keeps them out of a body's solids, so they take
      // no share of its mass.
      return 0.0f;
  }
}

// Bullet's damping per second that matches a drag of v' = -drag v over dt.
float bulletDamping(float drag, float dt) {
  // Bullet scales velocity by (1 - d)^dt. With this d that is 1 / (1 + drag * dt), which cannot
  // turn the velocity round however large the drag. For drag 1 and dt 0.02, d is about 0.63 and
  // one step keeps 1 / 1.02 = 98 % of the speed. Substeps that add up to dt multiply to the same
  // factor.
  if (drag <= 0 || dt <= 0) return 0.0f;
  const float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
  // A NaN drag gets past the test at the top and ends here as full damping.
  return std::clamp(std::isfinite(d) ? d : 1.0f, 0.0f, 1.0f);
}

// An exception is logged against its component and goes no further, so the remaining components
// and events still get their calls.
template <class F>
void guardedCall(Component* c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::exception(e, c);
  } catch (...) {
    log::exception("Unknown exception in a contact callback", c);
  }
}

// Handles first, so components a callback adds or destroys change nothing;
// on the stack for the usual object.
template <class F>
void toComponents(GameObject& g, F&& f) {
  constexpr std::size_t kOnStack = 32;
  Ref<Component> onStack[kOnStack];
  std::vector<Ref<Component>> onHeap;
  const std::size_t n = g.components().size();
  Ref<Component>* list = onStack;
  if (n > kOnStack) {
    onHeap.resize(n);
    list = onHeap.data();
  }
  for (std::size_t i = 0; i < n; ++i) list[i] = g.components()[i].get();
  // The handle and the active state are tested right before each call, so a component that an
  // earlier callback destroyed or disabled is skipped.
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = list[i].get(); c && c->isActiveAndEnabled()) guardedCall(c, [&] { f(*c); });
}

}  // namespace

ColliderBinding::~ColliderBinding() = default;
BodyBinding::~BodyBinding() = default;

// Bullet asks this for overlapping pairs before it computes contacts. A change to an ignore list
// or to collision detection therefore counts from the next step, with no need to add the object
// again.
class PhysicsWorld::Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* c, PhysicsWorld* w) : btCollisionDispatcher(c), world_(w) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && world_->pairAllowed(a, b);
  }

 private:
  PhysicsWorld* world_;
};

PhysicsWorld::PhysicsWorld(Scene* scene) : scene_(scene) {
  // These two hooks are globals shared by all Bullet worlds. Each PhysicsWorld sets the same
  // function, which therefore must not depend on a particular world.
  gCompoundChildShapePairCallback = &childPairAllowed;
  gCompoundCompoundChildShapePairCallback = &childPairAllowed;
  // The Bullet world keeps plain pointers to these four parts, so they are made before it and have
  // to outlive it.
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  world_->setGravity(btVector3(0, Physics::kGravity, 0));
  // Static objects only change when we move them, and then we say so.
  world_->setForceUpdateAllAabbs(false);
}

// Clears the back pointers and bindings in the components, which may live longer than this world.
PhysicsWorld::~PhysicsWorld() { detachAll(); }

// ---------------------------------------------------------------- membership

void PhysicsWorld::addCollider(Collider& c) {
  // Adding a collider twice does nothing. Just the binding is made here; shape and collision
  // object follow in prepareStructure.
  if (c.world_ == this) return;
  c.world_ = this;
  c.binding_ = std::make_unique<ColliderBinding>();
  // A rising number that records when the collider joined. syncIn sorts by it, which keeps results
  // independent of memory addresses.
  c.binding_->order = nextOrder_++;
  colliders_.push_back(&c);
  structureDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c, bool sendExits) {
  if (c.world_ != this) return;
  // A list of its own rather than events_, because a callback may remove a collider while
  // dispatchEvents is still walking events_.
  std::vector<Event> exits;
  // Has to come first: it reads the pairs and erases them, so events still waiting for them are
  // skipped.
  exitsOf(c, exits);
  releaseCollider(c);
  // moved_ holds raw pointers, so the collider must leave it before it can be destroyed. The flag
  // saves the search in the usual case.
  if (c.binding_->moved) std::erase(moved_, &c);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  c.binding_.reset();
  c.world_ = nullptr;
  // Sent last, when the collider is fully detached, because the callbacks may add or remove
  // colliders themselves.
  if (sendExits && !silent_) dispatchEvents(exits.data(), exits.data() + exits.size());
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (b.world_ == this) return;
  b.world_ = this;
  b.binding_ = std::make_unique<BodyBinding>();
  // The Bullet body exists from here on, so it can take settings at once, but it joins the Bullet
  // world in rebuildBody.
  createBody(b);
  bodies_.push_back(&b);
  bodiesUnsorted_ = true;
  // Colliders below may so far be static objects or belong to a body further up. Marking them
  // dirty makes them look for their nearest body again.
  for (Collider* c : b.gameObject().getComponentsInChildren<Collider>(true))
    if (c->world_ == this) c->binding_->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  if (b.world_ != this) return;
  BodyBinding& bb = *b.binding_;
  if (bb.body) {
    // The velocities go back to the component, and createBody starts from them if the body is
    // added again.
    b.velocity_ = fromBt(bb.body->getLinearVelocity());
    b.angularVelocity_ = fromBt(bb.body->getAngularVelocity());
    if (bb.inWorld) world_->removeRigidBody(bb.body.get());
  }
  // Its colliders find their new place at the next step.
  auto satellites = bb.satellites;
  // Walks a copy, since releaseCollider takes each collider out of bb.satellites.
  for (Collider* c : satellites) releaseCollider(*c);
  // Solids are just unlinked here: their shapes stay until the next rebuild, and the compound goes
  // with the binding. Without a null body pointer, that later rebuild would reach for a binding
  // that is gone.
  for (Collider* c : bb.solids) {
    c->binding_->body = nullptr;
    c->binding_->childIndex = -1;
    c->binding_->dirty = true;
  }
  for (WheelCollider* w : bb.wheels) {
    w->binding_->body = nullptr;
    w->binding_->dirty = true;
    w->state_->body = nullptr;
  }
  for (Collider* c : satellites) c->binding_->dirty = true;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
  // Frees the Bullet body, which must have left the Bullet world by now, as that keeps a raw
  // pointer to it.
  b.binding_.reset();
  b.world_ = nullptr;
  structureDirty_ = true;
}

// Marks and returns, so several changes between two steps cost one rebuild.
void PhysicsWorld::colliderChanged(Collider& c) {
  if (c.world_ != this) return;
  c.binding_->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::bodyShapeChanged(Rigidbody& b) {
  if (b.world_ != this) return;
  b.binding_->shapeDirty = true;
  // A satellite's collision group depends on whether its body is kinematic, so satellites are
  // rebuilt along with the body.
  for (Collider* c : b.binding_->satellites) c->binding_->dirty = true;
  structureDirty_ = true;
}

// Goes to Bullet at once without a rebuild. The collision group is not touched here, as it is
// chosen in rebuildBody.
void PhysicsWorld::bodySettingsChanged(Rigidbody& b) {
  if (b.world_ != this || !b.binding_->body) return;
  applyBodySettings(b);
}

void PhysicsWorld::ignoreChanged(Collider& a, Collider& b, bool ignore) {
  // Allowing a pair again needs no cleaning; the filters let it through at the next step.
  if (!ignore) return;
  // Drop the pair's cached contacts so nothing stale keeps pushing.
  auto clean = [&](Collider& c) {
    if (c.world_ != this || !c.binding_) return;
    // A collider without an object of its own is part of its body's compound, so the body's object
    // stands in for it.
    btCollisionObject* o = c.binding_->object.get();
    if (!o && c.binding_->body && c.binding_->body->binding_)
      o = c.binding_->body->binding_->body.get();
    // Objects outside the world have no broadphase handle. Cleaning drops the cached contacts of
    // all this object's pairs but keeps the pairs, so the next step finds the permitted contacts
    // again.
    if (o && o->getBroadphaseHandle())
      broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                                   dispatcher_.get());
  };
  clean(a);
  clean(b);
}

void PhysicsWorld::noteMoved(Collider& c) {
  PhysicsWorld* w = c.world_;
  if (!w || !c.binding_) return;
  ColliderBinding& cb = *c.binding_;
  // Static objects are what matters here: solids move with their body and satellites are placed by
  // followSatellites. The flag keeps a collider from being listed twice.
  if (cb.moved || !cb.object || cb.body) return;
  cb.moved = true;
  w->moved_.push_back(&c);
}

void PhysicsWorld::wakeBody(Rigidbody* b) {
  // A body outside this world is ignored. A kinematic one keeps DISABLE_DEACTIVATION, which
  // activate does not replace.
  if (b && b->world_ == this && b->binding_->body) b->binding_->body->activate(true);
}

// Collects members whose game object now belongs to another scene and changes nothing, so the
// caller can remove them while walking the result.
std::vector<Object*> PhysicsWorld::foreignMembers() const {
  std::vector<Object*> out;
  for (Collider* c : colliders_)
    if (c->gameObject().scene() != scene_) out.push_back(c);
  for (Rigidbody* b : bodies_)
    if (b->gameObject().scene() != scene_) out.push_back(b);
  return out;
}

void PhysicsWorld::detachAll() {
  // Stops events from step and removeCollider, so no callback runs while the lists are being
  // emptied. Taking members from the back avoids shifting the rest.
  silent_ = true;
  while (!colliders_.empty()) removeCollider(*colliders_.back(), false);
  while (!bodies_.empty()) removeBody(*bodies_.back());
  pairs_.clear();
}

// ---------------------------------------------------------------- building

void PhysicsWorld::releaseCollider(Collider& c) {
  // Undoes what rebuildCollider made but keeps the binding, so the collider can be built again.
  // The binding must still exist, which is why removeCollider resets it afterwards.
  ColliderBinding& cb = *c.binding_;
  if (cb.object) {
    // Bullet's world holds a raw pointer to the object, so it is taken out before it is freed.
    world_->removeCollisionObject(cb.object.get());
    cb.object.reset();
  }
  if (Rigidbody* b = cb.body; b && b->binding_) {
    BodyBinding& bb = *b->binding_;
    auto drop = [&](auto& list) {
      list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    };
    drop(bb.satellites);
    if (auto* w = dynamic_cast<WheelCollider*>(&c)) {
      bb.wheels.erase(std::remove(bb.wheels.begin(), bb.wheels.end(), w), bb.wheels.end());
      w->state_->body = nullptr;
    }
    // A childIndex of zero or more marks a solid that is part of a body's compound.
    if (cb.childIndex >= 0) {
      drop(bb.solids);
      // The compound must not point at a shape that is about to go.
      if (bb.compound && cb.shape) bb.compound->removeChildShape(cb.shape.get());
      // Without this collider the body's centre of mass and inertia are different, so the body has
      // to be rebuilt.
      bb.shapeDirty = true;
      structureDirty_ = true;
    }
  }
  cb.body = nullptr;
  cb.childIndex = -1;
  cb.link = {};
  // The mesh shape reads its triangles through meshArray, so the shape goes first.
  cb.shape.reset();
  cb.meshArray.reset();
  cb.dirty = true;
}

// Sorts the collider into one of these: a wheel without a shape, a solid in its body's compound, a
// satellite object riding a body, a static object, or nothing at all when it has no usable shape
// or place.
void PhysicsWorld::rebuildCollider(Collider& c) {
  releaseCollider(c);
  ColliderBinding& cb = *c.binding_;
  // Cleared after the release, which sets it.
  cb.dirty = false;
  Transform& t = c.transform();
  // The ancestors as they are now. prepareStructure compares them later to see whether the
  // collider has a new parent.
  cb.chain.clear();
  for (const Transform* p = t.parent(); p; p = p->parent()) cb.chain.push_back(p);
  cb.scale = absScale(t);

  Rigidbody* body = c.gameObject().getComponentInParent<Rigidbody>();
  // A body that is not in this world counts as none, and a collider with a shape then becomes
  // static geometry.
  if (body && body->world_ != this) body = nullptr;

  if (auto* wheel = dynamic_cast<WheelCollider*>(&c)) {
    if (!body) {
      // The flag lives in the binding, so rebuilds do not repeat the warning.
      if (!cb.warned) log::warning("Wheel collider has no rigid body among its parents", &c);
      cb.warned = true;
      // The wheel is no longer dirty and waits, without a body, until addBody or a new parent
      // marks it again.
      return;
    }
    // Wheels get no Bullet shape; runWheels finds the ground with rays.
    cb.body = body;
    body->binding_->wheels.push_back(wheel);
    wheel->state_->body = body;
    return;
  }

  // Shape, centred on the collider's centre.
  const Vector3 s = cb.scale;
  Vector3 center;
  if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
    Vector3 size = box->size();
    // A size of 2 at scale 3 gives a half extent of 3. The lower limit keeps a flat or zero-sized
    // box from losing a dimension.
    btVector3 half(std::max(std::fabs(size.x) * s.x * 0.5f, 1e-3f),
                   std::max(std::fabs(size.y) * s.y * 0.5f, 1e-3f),
                   std::max(std::fabs(size.z) * s.z * 0.5f, 1e-3f));
    auto shape = std::make_unique<btBoxShape>(half);
    // Keep the margin inside thin boxes.
    shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x(), half.y(), half.z()})));
    cb.shape = std::move(shape);
    center = box->center();
  } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 3) becomes
    // 1.5.
    float r = std::max(sphere->radius() * std::max({s.x, s.y, s.z}), 1e-3f);
    cb.shape = std::make_unique<btSphereShape>(r);
    center = sphere->center();
  } else if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
    // The axis is 0 for X, 1 for Y and 2 for Z. The radius follows the larger scale of the other
    // two axes.
    const int axis = cap->direction();
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z)
                                                                    : std::max(s.x, s.y);
    const float r = std::max(cap->radius() * across, 1e-3f);
    // The collider's height includes the caps, Bullet's does not. Height 2 with radius 0.5 leaves
    // a cylinder of 1; a height below the diameter gives 0, which is a sphere.
    const float cyl = std::max(cap->height() * s[axis] - 2.0f * r, 0.0f);
    if (axis == 0)
      cb.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
    else if (axis == 2)
      cb.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
    else
      cb.shape = std::make_unique<btCapsuleShape>(r, cyl);
    center = cap->center();
  } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
    const auto& vs = mesh->vertices();
    const auto& ts = mesh->triangles();
    const int n = static_cast<int>(vs.size());
    cb.meshVertices.clear();
    cb.meshIndices.clear();
    // Scale is multiplied into the vertices, so a change of scale needs a new mesh; syncIn watches
    // for that on static colliders.
    cb.meshVertices.reserve(vs.size() * 3);
    for (const Vector3& v : vs) {
      cb.meshVertices.push_back(v.x * s.x);
      cb.meshVertices.push_back(v.y * s.y);
      cb.meshVertices.push_back(v.z * s.z);
    }
    int dropped = 0;
    // Up to two leftover indices at the end that make no full triangle are ignored.
    for (size_t i = 0; i + 2 < ts.size(); i += 3) {
      // Bullet does not check indices itself and would read outside the vertex list.
      if (ts[i] < 0 || ts[i] >= n || ts[i + 1] < 0 || ts[i + 1] >= n || ts[i + 2] < 0 ||
          ts[i + 2] >= n) {
        ++dropped;
        continue;
      }
      cb.meshIndices.insert(cb.meshIndices.end(), {ts[i], ts[i + 1], ts[i + 2]});
    }
    if (dropped > 0)
      log::warning("Mesh collider: " + std::to_string(dropped) +
                       " triangles with indices out of range left out",
                   &c);
    // Without a usable triangle the shape stays null and nothing joins the world.
    if (cb.meshIndices.empty()) return;
    // Bullet keeps pointers into meshIndices and meshVertices, so neither may change while the
    // shape lives. A rebuild releases the shape before it refills them.
    cb.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(cb.meshIndices.size() / 3), cb.meshIndices.data(), 3 * sizeof(int), n,
        cb.meshVertices.data(), 3 * sizeof(btScalar));
    cb.shape = std::make_unique<btBvhTriangleMeshShape>(cb.meshArray.get(), true);
  } else {
    return;
  }
  // Leads from a shape back to its collider; colliderOf and childPairAllowed depend on it.
  cb.shape->setUserPointer(&c);
  cb.shapeOffset = btTransform(btQuaternion::getIdentity(), toBt(Vector3::scale(center, s)));

  const bool isMesh = dynamic_cast<MeshCollider*>(&c) != nullptr;
  // Solids have no object of their own. rebuildBody, which runs after the colliders, puts the
  // shape into the compound and gives the final childIndex.
  if (body && !c.isTrigger() && !isMesh) {
    cb.body = body;
    cb.childIndex = static_cast<int>(body->binding_->solids.size());
    body->binding_->solids.push_back(&c);
    body->binding_->shapeDirty = true;
    return;
  }
  // Bullet's triangle mesh shape is made for geometry that is not simulated as a moving body.
  // Trigger meshes on such a body are left out as well.
  if (body && isMesh && !body->isKinematic()) {
    if (!cb.warned)
      log::warning("Mesh collider on a moving, non-kinematic body is left out", &c);
    cb.warned = true;
    return;
  }

  // An object of its own: static geometry, or a trigger or mesh riding a body.
  cb.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *cb.object;
  o.setCollisionShape(cb.shape.get());
  cb.link = {body, &c};
  o.setUserPointer(&cb.link);
  int flags = o.getCollisionFlags();
  // Bullet still reports contacts for a trigger but does not push anything apart.
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  int group = kStaticGroup, mask = kDynamicGroup | kKinematicGroup;
  if (body) {
    cb.body = body;
    body->binding_->satellites.push_back(&c);
    // The shape's pose in the body object's frame. With the body at x = 5, the collider at x = 7
    // and a centre offset of 1, it sits at x = 3.
    cb.bodyLocal = poseOf(body->transform()).inverse() * poseOf(t) * cb.shapeOffset;
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // The step refreshes the boxes of active objects, as set in the constructor, and
    // followSatellites moves this one in each substep. Asleep, its box would stay behind.
    o.setActivationState(DISABLE_DEACTIVATION);
    group = body->isKinematic() ? kKinematicGroup : kDynamicGroup;
    mask = btBroadphaseProxy::AllFilter;
    // Starts from the physics pose where there is one, because the transform may be showing an
    // interpolated pose.
    const btTransform pose = body->binding_->body
                                 ? physicsObjectPose(*body->binding_) * cb.bodyLocal
                                 : poseOf(t) * cb.shapeOffset;
    o.setWorldTransform(pose);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o.setWorldTransform(poseOf(t) * cb.shapeOffset);
    // The pose Bullet has now; syncIn compares against it to find real moves.
    cb.syncedPosition = t.position();
    cb.syncedRotation = t.rotation();
    t.setWatched(true);  // its moves come to syncIn
  }
  o.setCollisionFlags(flags);
  // Shape and pose have to be set by now, because adding the object computes its box for the
  // broadphase.
  world_->addCollisionObject(&o, group, mask);
  // Asleep, static geometry does not keep pairs with sleeping bodies busy, and steps skip its box.
  // That is why updateSingleAabb is called by hand after a move.
  if (!body) o.setActivationState(ISLAND_SLEEPING);
  world_->updateSingleAabb(&o);
}

// Makes a body with an empty compound and a placeholder inertia. It stays out of the Bullet world
// until rebuildBody has put in the real shapes.
void PhysicsWorld::createBody(Rigidbody& b) {
  BodyBinding& bb = *b.binding_;
  bb.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, bb.compound.get(),
                                                btVector3(0.1f, 0.1f, 0.1f) * b.mass_);
  info.m_startWorldTransform = poseOf(b.transform());
  bb.body = std::make_unique<btRigidBody>(info);
  bb.link = {&b, nullptr};
  bb.body->setUserPointer(&bb.link);
  bb.body->setLinearVelocity(toBt(b.velocity_));
  bb.body->setAngularVelocity(toBt(b.angularVelocity_));
  bb.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  bb.localInertia = btVector3(0.1f, 0.1f, 0.1f);
  // These are poses of the game object, not of the centre of mass.
  bb.current = bb.previous = poseOf(b.transform());
  // The pose the transform was last known to show. A later difference means that other code moved
  // it.
  bb.shownPosition = b.transform().position();
  bb.shownRotation = b.transform().rotation();
  // Counts the ancestors, so that bodies can be sorted with parents before children.
  int depth = 0;
  for (const Transform* p = b.transform().parent(); p; p = p->parent()) ++depth;
  bb.depth = depth;
  bb.shapeDirty = true;
}

// Bullet's pose sits at the centre of mass along the principal axes, as object pose times offset;
// this takes the offset off again. With the centre of mass at (0, 1, 0), no rotation and Bullet's
// pose at (0, 3, 0), the object is at (0, 2, 0).
btTransform PhysicsWorld::physicsObjectPose(const BodyBinding& bb) const {
  return bb.body->getWorldTransform() * bb.offset.inverse();
}

// Rebuilds compound, centre of mass and inertia from the current solids. The object stays where it
// is, though its centre of mass may shift.
void PhysicsWorld::rebuildBody(Rigidbody& b) {
  BodyBinding& bb = *b.binding_;
  bb.shapeDirty = false;
  // Must be read before bb.offset changes, because it depends on the old offset. A body already in
  // the world keeps its physics pose, not the one being shown.
  const btTransform objectPose = bb.inWorld ? physicsObjectPose(bb) : poseOf(b.transform());
  const btTransform objectInverse = poseOf(b.transform()).inverse();

  // Children in the body object's frame, with their share of the mass.
  struct Child {
    btTransform pose;
    btCollisionShape* shape;
    float volume;
  };
  std::vector<Child> children;
  float totalVolume = 0;
  for (Collider* c : bb.solids) {
    ColliderBinding& cb = *c->binding_;
    cb.bodyLocal = objectInverse * poseOf(c->transform()) * cb.shapeOffset;
    const float v = volumeOf(cb.shape.get());
    children.push_back({cb.bodyLocal, cb.shape.get(), v});
    totalVolume += v;
  }
  // A custom centre wins; otherwise centres are weighted by volume. Volumes of 1 and 3 at x = 0
  // and x = 4 put it at x = 3. Without volume it stays at the object's origin.
  btVector3 com(0, 0, 0);
  if (b.customCenterOfMass_) {
    com = toBt(b.centerOfMass_);
  } else if (totalVolume > 0) {
    for (const Child& ch : children) com += ch.pose.getOrigin() * (ch.volume / totalVolume);
  }
  // Inertia for 1 kg about the centre of mass, then its principal axes.
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  if (totalVolume > 0) {
    for (const Child& ch : children) {
      // The child's share of 1 kg, so density is the same throughout the body.
      const float m = ch.volume / totalVolume;
      btVector3 diag;
      ch.shape->calculateLocalInertia(m, diag);
      const btMatrix3x3& R = ch.pose.getBasis();
      btMatrix3x3 local(diag.x(), 0, 0, 0, diag.y(), 0, 0, 0, diag.z());
      // Turns the child's inertia from its own axes into the body object's axes.
      btMatrix3x3 I = R * local * R.transpose();
      // The parallel axis theorem moves the inertia to the common centre of mass. A share of 0.5
      // at d = (2, 0, 0) adds nothing about x and 0.5 * 4 = 2 about y and z.
      const btVector3 d = ch.pose.getOrigin() - com;
      const float d2 = d.length2();
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          I[i][j] += m * ((i == j ? d2 : 0.0f) - d[i] * d[j]);
      for (int i = 0; i < 3; ++i) tensor[i] += I[i];
    }
  }
  btMatrix3x3 principal = btMatrix3x3::getIdentity();
  btVector3 perKg(0.1f, 0.1f, 0.1f);  // like a ball of 1 m across
  if (totalVolume > 0) {
    btMatrix3x3 diagonal = tensor;
    // Bullet stores just a diagonal inertia, so the tensor is turned to its principal axes and
    // that rotation becomes part of bb.offset.
    diagonal.diagonalize(principal, 1e-6f, 32);
    perKg = btVector3(diagonal[0][0], diagonal[1][1], diagonal[2][2]);
    // Bullet takes zero inertia to mean that the axis cannot turn, so small values are raised. The
    // negated test catches NaN too.
    for (int i = 0; i < 3; ++i)
      if (!(perKg[i] > 1e-4f)) perKg[i] = 1e-4f;
  }
  // Kept per kilogram, so a new mass needs a multiplication and no rebuild.
  bb.localInertia = perKg;
  bb.offset = btTransform(principal, com);

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
  const btTransform toCom = bb.offset.inverse();
  for (size_t i = 0; i < children.size(); ++i) {
    // Children sit relative to the centre of mass frame, which is the body's origin for Bullet.
    compound->addChildShape(toCom * children[i].pose, children[i].shape);
    bb.solids[i]->binding_->childIndex = static_cast<int>(i);
  }
  // Group and broadphase box are fixed when a body is added, so it leaves the world and joins it
  // again further down.
  if (bb.inWorld) world_->removeRigidBody(bb.body.get());
  // The body has to point at the new compound before the move below destroys the old one.
  bb.body->setCollisionShape(compound.get());
  bb.compound = std::move(compound);
  const btTransform bodyPose = objectPose * bb.offset;
  bb.body->setWorldTransform(bodyPose);
  // Bullet derives a kinematic body's velocity from the gap between these two transforms. Setting
  // both keeps a shifted centre of mass from looking like movement.
  bb.body->setInterpolationWorldTransform(bodyPose);
  applyBodySettings(b);
  const int group = b.kinematic_ ? kKinematicGroup : kDynamicGroup;
  world_->addRigidBody(bb.body.get(), group, btBroadphaseProxy::AllFilter);
  bb.inWorld = true;
  applyBodySettings(b);  // gravity again: adding resets it
}

void PhysicsWorld::applyBodySettings(Rigidbody& b) {
  BodyBinding& bb = *b.binding_;
  btRigidBody& rb = *bb.body;
  // Read before setMassProps, which marks a body of zero mass as static. Writing this copy back
  // later drops that mark, so a kinematic body does not turn static.
  int flags = rb.getCollisionFlags();
  if (b.kinematic_) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Zero mass stands for infinite mass in Bullet, so contacts cannot push the body.
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setMassProps(b.mass_, bb.localInertia * b.mass_);
    // setActivationState refuses to leave DISABLE_DEACTIVATION, so a body that was kinematic has
    // to be forced awake or it could not sleep again.
    if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
  }
  // This turns off just the push; pairAllowed refuses the pairs themselves.
  if (b.detectCollisions_)
    flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  else
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb.setCollisionFlags(flags);
  // setMassProps changes the local inertia; the solver uses the world one, which has to be
  // computed again for the current rotation.
  rb.updateInertiaTensor();
  int bodyFlags = rb.getFlags();
  // The flag keeps Bullet from giving the body the world's gravity when it is added.
  if (b.useGravity_)
    bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
  else
    bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
  rb.setFlags(bodyFlags);
  // Set after the mass, because Bullet turns this acceleration into a force with the mass it has
  // at that moment.
  rb.setGravity(b.useGravity_ && !b.kinematic_ ? btVector3(0, Physics::kGravity, 0)
                                               : btVector3(0, 0, 0));
  rb.setDamping(bulletDamping(b.drag_, lastDt_), bulletDamping(b.angularDrag_, lastDt_));
}

void PhysicsWorld::prepareStructure() {
  // Colliders whose parents changed find their body again. Parents only
  // change with the hierarchy's version, so a step or a query with nothing
  // new walks nothing; every other change marks the structure itself.
  const std::uint64_t hierarchy = Transform::hierarchyVersion();
  for (size_t k = 0; checkedHierarchy_ != hierarchy && k < colliders_.size(); ++k) {
    Collider* c = colliders_[k];
    ColliderBinding& cb = *c->binding_;
    if (cb.dirty) {
      structureDirty_ = true;
      continue;
    }
    // Walks the stored and the current ancestors side by side. A different ancestor stops the loop
    // early, and a longer or shorter chain shows in the test after it, so a change far up the tree
    // is found as well.
    const Transform* p = c->transform().parent();
    size_t i = 0;
    for (; p && i < cb.chain.size(); ++i, p = p->parent())
      if (cb.chain[i] != p) break;
    if (p != nullptr || i != cb.chain.size()) {
      cb.dirty = true;
      structureDirty_ = true;
    }
  }
  checkedHierarchy_ = hierarchy;
  if (!structureDirty_) return;
  // Cleared before the rebuilds. releaseCollider may set it again, which costs one more pass next
  // time but loses no change.
  structureDirty_ = false;
  // A collider's rebuild can mark another body; bodies after colliders.
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->binding_->dirty) rebuildCollider(*colliders_[i]);
  for (Rigidbody* b : bodies_)
    if (b->binding_->shapeDirty) rebuildBody(*b);
  // Setting a parent's pose moves its children too, so bodies nearer the root have to come first
  // when syncOut writes poses. The sort is stable and keeps joining order among equals.
  if (bodiesUnsorted_) {
    std::stable_sort(bodies_.begin(), bodies_.end(), [](Rigidbody* a, Rigidbody* b) {
      return a->binding_->depth < b->binding_->depth;
    });
    bodiesUnsorted_ = false;
  }
}

void PhysicsWorld::prepare() { prepareStructure(); }

// ---------------------------------------------------------------- stepping

void PhysicsWorld::syncIn(float dt) {
  for (Rigidbody* b : bodies_) {
    BodyBinding& bb = *b->binding_;
    if (!bb.inWorld) continue;
    btRigidBody& rb = *bb.body;
    Transform& t = b->transform();
    // A transform that still shows what this class last recorded is left alone, so an interpolated
    // pose is not taken back into the simulation.
    if (!samePose(t, bb.shownPosition, bb.shownRotation)) {
      const btTransform objectPose = poseOf(t);
      // For a kinematic body the interpolation transform stays behind, and Bullet reads the gap as
      // velocity, so it pushes what it touches. A move of 0.1 m in a single substep of 0.02 s
      // counts as 5 m/s.
      rb.setWorldTransform(objectPose * bb.offset);
      if (!b->kinematic_) {
        // Moved by code: a teleport.
        rb.setInterpolationWorldTransform(objectPose * bb.offset);
        rb.activate(true);
        bb.previous = objectPose;
      }
      bb.current = objectPose;
      bb.shownPosition = t.position();
      bb.shownRotation = t.rotation();
      for (Collider* c : bb.satellites) world_->updateSingleAabb(c->binding_->object.get());
    }
    // Taken before contacts change it; collectContacts needs it for the speed at which two
    // colliders met.
    bb.preStepVelocity = rb.getLinearVelocity();
    if (dt != lastDt_) applyBodySettings(*b);
  }
  lastDt_ = dt;
  // Static colliders moved by code, in the order they joined, as a walk of
  // every collider would meet them.
  std::sort(moved_.begin(), moved_.end(),
            [](const Collider* a, const Collider* b) { return a->binding_->order < b->binding_->order; });
  for (size_t k = 0; k < moved_.size(); ++k) {
    Collider* c = moved_[k];
    ColliderBinding& cb = *c->binding_;
    // Cleared first, so that the next move is noted again.
    cb.moved = false;
    // Since the move was noted, a rebuild may have given the collider a body or left it without an
    // object.
    if (!cb.object || cb.body) continue;
    Transform& t = c->transform();
    if (samePose(t, cb.syncedPosition, cb.syncedRotation)) continue;
    // The shape has the old scale built in, so a new pose alone would not do.
    if (absScale(t) != cb.scale) {
      rebuildCollider(*c);
      continue;
    }
    cb.object->setWorldTransform(poseOf(t) * cb.shapeOffset);
    // Steps do not refresh the boxes of sleeping static objects, so this is done by hand.
    world_->updateSingleAabb(cb.object.get());
    cb.syncedPosition = t.position();
    cb.syncedRotation = t.rotation();
  }
  moved_.clear();
}

// Satellites are not in the compound, so Bullet does not carry them along. They are placed from
// the physics pose before each substep and once more after the last.
void PhysicsWorld::followSatellites() {
  for (Rigidbody* b : bodies_) {
    BodyBinding& bb = *b->binding_;
    if (bb.satellites.empty() || !bb.inWorld) continue;
    const btTransform pose = physicsObjectPose(bb);
    for (Collider* c : bb.satellites) c->binding_->object->setWorldTransform(pose * c->binding_->bodyLocal);
  }
}

// Bodies with wheels choose a count by speed, and the highest one applies to the whole world.
// Requests of 4 and 12 give 12; a request of 50 is cut to 32.
int PhysicsWorld::substeps() const {
  int n = 1;
  for (Rigidbody* b : bodies_) {
    const BodyBinding& bb = *b->binding_;
    if (bb.wheels.empty() || !bb.inWorld) continue;
    const float speed = bb.body->getLinearVelocity().length();
    n = std::max(n, speed < b->substepThreshold_ ? b->substepsBelow_ : b->substepsAbove_);
  }
  return std::min(n, kMaxSubsteps);
}

void PhysicsWorld::step(float dt) {
  // The negated test turns away NaN as well as zero and negative times.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  inStep_ = true;
  prepareStructure();
  syncIn(dt);
  const int n = substeps();
  const float h = dt / static_cast<float>(n);
  // The stamp -1 matches no substep, so the first contact found in this step clears the old list.
  // A pair still unseen at the end has come apart.
  for (auto& [key, pair] : pairs_) {
    pair.seen = false;
    pair.stamp = -1;
  }
  for (int i = 0; i < n; ++i) {
    followSatellites();
    const auto wheels = std::chrono::steady_clock::now();
    // Bullet clears applied forces at the end of stepSimulation, so wheel forces are worked out
    // anew for each substep.
    for (Rigidbody* b : bodies_)
      if (!b->binding_->wheels.empty() && b->binding_->inWorld) runWheels(*b, h);
    wheelUs_ += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wheels).count();
    // With 0 as the substep limit Bullet takes exactly one step of length h and keeps no leftover
    // time.
    world_->stepSimulation(h, 0, h);
    collectContacts(i);
  }
  followSatellites();
  syncOut();
  ++steps_;
  inStep_ = false;
  // Events are gathered even when silent_ is set, which keeps pairs_ up to date. Callbacks run
  // after poses are written and contacts collected, so they see the finished step and may change
  // the world.
  const std::size_t count = gatherEvents();
  if (!silent_) dispatchEvents(events_.data(), events_.data() + count);
}

void PhysicsWorld::syncOut() {
  for (Rigidbody* b : bodies_) {
    BodyBinding& bb = *b->binding_;
    if (!bb.inWorld) continue;
    Transform& t = b->transform();
    // Code owns a kinematic body's transform, so nothing is written to it.
    if (b->kinematic_) {
      bb.previous = bb.current;
      continue;
    }
    bb.previous = bb.current;
    // A sleeping body that nobody moved needs no write.
    if (!bb.body->isActive() && samePose(t, bb.shownPosition, bb.shownRotation)) continue;
    bb.current = physicsObjectPose(bb);
    t.setPositionAndRotation(fromBt(bb.current.getOrigin()), fromBt(bb.current.getRotation()));
    // Read back from the transform rather than taken from bb.current, so that rounding on the way
    // through parent transforms does not look like a move.
    bb.shownPosition = t.position();
    bb.shownRotation = t.rotation();
  }
}

void PhysicsWorld::showInterpolated(float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  for (Rigidbody* b : bodies_) {
    if (b->interpolation_ != RigidbodyInterpolation::Interpolate || b->kinematic_) continue;
    BodyBinding& bb = *b->binding_;
    if (!bb.inWorld) continue;
    Transform& t = b->transform();
    if (!samePose(t, bb.shownPosition, bb.shownRotation)) continue;  // moved by code
    const btVector3 p = bb.previous.getOrigin().lerp(bb.current.getOrigin(), alpha);
    const btQuaternion q = bb.previous.getRotation().slerp(bb.current.getRotation(), alpha);
    t.setPositionAndRotation(fromBt(p), fromBt(q));
    // Recording the shown pose keeps syncIn from taking it for a teleport.
    bb.shownPosition = t.position();
    bb.shownRotation = t.rotation();
  }
}

// ---------------------------------------------------------------- wheels

namespace {
// Wheels stand on solid colliders of other bodies and static geometry.
class WheelRay : public detail::RayCaster {
 public:
  WheelRay(const btVector3& from, const btVector3& to, const Rigidbody* self, const Collider* wheel)
      : RayCaster(from, to, false), self_(self), wheel_(wheel) {}

 protected:
  bool wantObject(const btCollisionObject& o) const override {
    const ObjectLink* link = linkOf(&o);
    // Leaves out the wheel's own body together with the satellites riding on it.
    if (!link || (link->body && link->body == self_)) return false;
    // Triggers and bodies with collision detection switched off carry this flag, so a wheel does
    // not stand on them.
    return !(o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  bool wantCollider(const Collider& c) const override {
    return !c.isTrigger() && !PhysicsWorld::ignores(&c, wheel_);
  }

 private:
  const Rigidbody* self_;
  const Collider* wheel_;
};
}  // namespace

// Works in three passes: gather the state of each wheel and cast its ray, solve the wheels
// together, then store results and apply forces.
void PhysicsWorld::runWheels(Rigidbody& b, float h) {
  BodyBinding& bb = *b.binding_;
  btRigidBody& rb = *bb.body;
  // A parked, sleeping body is left asleep unless a wheel has motor torque.
  if (!rb.isActive()) {
    bool drive = false;
    for (WheelCollider* w : bb.wheels) drive = drive || w->motorTorque_ != 0;
    if (!drive) return;
    rb.activate(true);
  }
  WheelSolver::Body body;
  body.velocity = rb.getLinearVelocity();
  body.angularVelocity = rb.getAngularVelocity();
  body.centerOfMass = rb.getCenterOfMassPosition();
  // A kinematic body has no inverse mass or inertia, so forces do not change its motion while its
  // wheels still find the ground.
  body.inverseMass = b.kinematic_ ? 0.0f : rb.getInvMass();
  body.inverseInertia = b.kinematic_ ? btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0)
                                     : rb.getInvInertiaTensorWorld();
  // Bullet adds gravity to the total force inside stepSimulation, so it is added here to give the
  // acceleration of the coming substep.
  body.linearAcceleration = b.kinematic_ ? btVector3(0, 0, 0)
                                         : rb.getGravity() + rb.getTotalForce() * rb.getInvMass();
  body.angularAcceleration = body.inverseInertia * rb.getTotalTorque();

  const btTransform objectPose = physicsObjectPose(bb);
  const btTransform shownInverse = poseOf(b.transform()).inverse();
  // Kept between calls for their storage. Old wheel entries keep their values until overwritten,
  // and the hit details are written just when the ray hits, so read them when hit is true.
  static thread_local std::vector<WheelSolver::Wheel> wheels;
  static thread_local std::vector<detail::RayHitRecord> grounds;
  wheels.resize(bb.wheels.size());
  grounds.assign(bb.wheels.size(), detail::RayHitRecord{});
  for (size_t i = 0; i < bb.wheels.size(); ++i) {
    WheelCollider& wc = *bb.wheels[i];
    WheelSolver::Wheel& w = wheels[i];
    w.radius = wc.radius_;
    w.mass = wc.mass_;
    w.dampingRate = wc.dampingRate_;
    w.suspensionDistance = wc.suspensionDistance_;
    w.forceAppPointDistance = wc.forceAppPointDistance_;
    w.spring = wc.spring_;
    w.forward = wc.forward_;
    w.sideways = wc.sideways_;
    w.motorTorque = wc.motorTorque_;
    w.brakeTorque = wc.brakeTorque_;
    w.spin = wc.state_->spin;
    w.lastForward = wc.state_->lastForward;
    w.lastSideways = wc.state_->lastSideways;
    // The wheel's place on the body, from the transforms, put on the body's
    // physics pose (the transform may show an interpolated one).
    WheelState& ws = *wc.state_;
    const Transform& wt = wc.transform();
    // Directly under an unscaled body, the wheel's local pose is also its place on the body. It is
    // kept in WheelState and worked out again when one of its inputs changes.
    if (wt.parent() == &b.transform() && b.transform().localScale() == Vector3::one()) {
      // The usual case, a wheel right under its body: its local pose is enough.
      const Vector3 lp = wt.localPosition();
      const Quaternion lq = wt.localRotation();
      const Vector3 ls = wt.localScale();
      if (!ws.placeValid || lp != ws.placePosition || lq != ws.placeRotation ||
          ls != ws.placeScale || wc.center_ != ws.placeCenter) {
        ws.placePosition = lp;
        ws.placeRotation = lq;
        ws.placeScale = ls;
        ws.placeCenter = wc.center_;
        // The centre is scaled, then rotated, then moved. Position (1, 0, 2), no rotation, scale 2
        // and centre (0, 0.5, 0) give (1, 1, 2).
        ws.attachLocal = toBt(lp + lq * Vector3::scale(ls, wc.center_));
        ws.upLocal = toBt(lq * Vector3::up());
        ws.forwardLocal = toBt(lq * Vector3::forward());
        ws.placeValid = true;
      }
    } else {
      // Any other placement is worked out each time. Clearing the flag forces a fresh value if the
      // wheel later sits right under its body again.
      ws.placeValid = false;
      // Both factors come from transforms, so an interpolated body pose cancels out.
      ws.attachLocal = shownInverse * toBt(wt.transformPoint(wc.center_));
      ws.upLocal = shownInverse.getBasis() * toBt(wt.up());
      ws.forwardLocal = shownInverse.getBasis() * toBt(wt.forward());
    }
    const btMatrix3x3& toWorld = objectPose.getBasis();
    w.attach = objectPose * ws.attachLocal;
    w.up = (toWorld * ws.upLocal).normalized();
    const btVector3 ahead = toWorld * ws.forwardLocal;
    // Steering turns the heading about the wheel's up axis; the angle is given in degrees.
    w.heading = wc.steerAngle_ == 0
                    ? ahead
                    : quatRotate(btQuaternion(w.up, wc.steerAngle_ * SIMD_RADS_PER_DEG), ahead);

    // Reaches to the lowest point of the fully extended wheel: 0.3 of travel and a radius of 0.35
    // make 0.65. A hit at fraction 0.5 is then 0.325 from the attachment point.
    const float reach = w.suspensionDistance + w.radius;
    const btVector3 to = w.attach - w.up * reach;
    WheelRay ray(w.attach, to, &b, &wc);
    ray.run(*broadphase_);
    w.hit = ray.hasHit();
    if (w.hit) {
      const detail::RayHitRecord& g = ray.nearest();
      // Copied because the ray ends with this pass, while the last pass still needs the object and
      // collider it hit.
      grounds[i] = g;
      w.hitDistance = g.fraction * reach;
      w.hitPoint = w.attach.lerp(to, g.fraction);
      w.hitNormal = g.normal;
      const ObjectLink* link = linkOf(g.object);
      w.groundVelocity.setZero();
      if (link && link->body && link->body->binding_ && link->body->binding_->body) {
        const btRigidBody& g = *link->body->binding_->body;
        // Velocity of the ground at the contact point, with its rotation included. Static ground
        // keeps the zero set above.
        w.groundVelocity = g.getVelocityInLocalPoint(w.hitPoint - g.getCenterOfMassPosition());
      }
    }
  }

  WheelSolver::solve(body, wheels.data(), static_cast<int>(wheels.size()), h);

  for (size_t i = 0; i < bb.wheels.size(); ++i) {
    WheelCollider& wc = *bb.wheels[i];
    WheelState& ws = *wc.state_;
    const WheelSolver::Wheel& w = wheels[i];
    ws.spin = w.spin;
    ws.lastForward = w.lastForward;
    ws.lastSideways = w.lastSideways;
    // fmod keeps the sign, so the angle stays between minus and plus one full turn.
    ws.angle = std::fmod(ws.angle + w.spin * h, 2.0f * SIMD_PI);
    ws.grounded = w.grounded;
    ws.compression = w.compression;
    // Cleared before the grounded test, so a wheel in the air does not report its last ground.
    ws.hit = {};
    ws.ground.reset();
    if (!w.grounded) continue;
    const btVector3 com = rb.getCenterOfMassPosition();
    // Bullet wants the lever arm from the centre of mass, not a world point.
    if (!b.kinematic_) rb.applyForce(w.force, w.applyPoint - com);
    const ObjectLink* link = linkOf(grounds[i].object);
    if (link && link->body && link->body != &b && !link->body->kinematic_ &&
        link->body->binding_ && link->body->binding_->body) {
      btRigidBody& g = *link->body->binding_->body;
      // The ground body gets the opposite force, so a car weighs on what it stands on. Waking it
      // lets it respond.
      g.applyForce(-w.force, w.hitPoint - g.getCenterOfMassPosition());
      g.activate();
    }
    Collider* ground = grounds[i].collider;
    ws.ground = ground;
    ws.hit.point = fromBt(w.hitPoint);
    ws.hit.normal = fromBt(w.hitNormal);
    ws.hit.forwardDir = fromBt(w.forwardDir);
    ws.hit.sidewaysDir = fromBt(w.sidewaysDir);
    ws.hit.force = w.load;
    ws.hit.forwardSlip = w.forwardSlip;
    ws.hit.sidewaysSlip = w.sidewaysSlip;
    ws.hit.collider = ground;
  }
}

// ---------------------------------------------------------------- contacts

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
  const ObjectLink* link = linkOf(o);
  if (!link) return nullptr;
  if (link->collider) return link->collider;
  const btCollisionShape* s = o->getCollisionShape();
  if (!s || !s->isCompound()) return nullptr;
  auto* compound = static_cast<const btCompoundShape*>(s);
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

bool PhysicsWorld::ignores(const Collider* a, const Collider* b) {
  // Looking at one list is enough because setIgnore writes both, so the order of the arguments
  // does not matter.
  const auto& list = a->ignored_;
  return std::find(list.begin(), list.end(), b->instanceId()) != list.end();
}

void PhysicsWorld::setIgnore(Collider& a, Collider& b, bool ignore) {
  // Adds an id once and removes it if present, so repeated calls change nothing.
  auto edit = [&](Collider& c, std::uint64_t id) {
    auto& list = c.ignored_;
    auto it = std::find(list.begin(), list.end(), id);
    if (ignore && it == list.end()) list.push_back(id);
    if (!ignore && it != list.end()) list.erase(it);
  };
  edit(a, b.instanceId());
  edit(b, a.instanceId());
  if (a.world_) a.world_->ignoreChanged(a, b, ignore);
  // Tells a world shared by both colliders just once.
  if (b.world_ && b.world_ != a.world_) b.world_->ignoreChanged(a, b, ignore);
}

bool PhysicsWorld::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  const ObjectLink* la = linkOf(a);
  const ObjectLink* lb = linkOf(b);
  if (!la || !lb) return false;
  // Parts of one body do not collide with each other, so a trigger riding a body does not report
  // that body.
  if (la->body && la->body == lb->body) return false;
  if ((la->body && !la->body->detectCollisions_) || (lb->body && !lb->body->detectCollisions_))
    return false;
  // Works when both objects stand for a single collider. Pairs with a solid inside a body are
  // filtered by childPairAllowed.
  if (la->collider && lb->collider && ignores(la->collider, lb->collider)) return false;
  const bool dynA = la->body && !la->body->kinematic_;
  const bool dynB = lb->body && !lb->body->kinematic_;
  if (dynA || dynB) return true;
  // Neither moves under physics: only a trigger riding a body reports.
  const bool trig = (la->collider && la->collider->isTrigger()) ||
                    (lb->collider && lb->collider->isTrigger());
  // One side needs a body, whichever it is: a kinematic body inside a static trigger counts, a
  // static trigger over static geometry does not.
  return trig && (la->body || lb->body);
}

void PhysicsWorld::collectContacts(int substep) {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* A = m->getBody0();
    const btCollisionObject* B = m->getBody1();
    // One manifold covers two Bullet objects and may hold points of several collider pairs, so
    // colliders are looked up per point.
    for (int j = 0; j < np; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* ca = colliderOf(A, pt.m_index0);
      Collider* cb = colliderOf(B, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      const bool trigger = ca->isTrigger() || cb->isTrigger();
      // A negative distance means overlap. A gap of 0.005 counts as touching for solid colliders
      // but not for a trigger.
      if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      // Ordered by id, so a pair has one key whichever way round Bullet lists it.
      const bool aFirst = ca->instanceId() < cb->instanceId();
      Collider* first = aFirst ? ca : cb;
      Collider* second = aFirst ? cb : ca;
      // The trigger flag is part of the key, so turning a collider into a trigger ends one pair
      // and starts another.
      const PairKey key{first->instanceId(), second->instanceId(), trigger};
      Pair& pair = pairs_[key];
      if (!pair.a) {
        pair.a = first;
        pair.b = second;
      }
      // The first point of this pair in this substep throws out those of earlier substeps. A pair
      // touching in substeps 0 and 2 keeps the points of 2.
      if (pair.stamp != substep) {
        pair.stamp = substep;
        pair.contacts.clear();
        auto velocityOf = [](Collider* c) {
          // Static colliders have no body and count as standing still.
          Rigidbody* r = c->binding_ ? c->binding_->body : nullptr;
          return r && r->binding_ ? r->binding_->preStepVelocity : btVector3(0, 0, 0);
        };
        pair.relativeVelocity = fromBt(velocityOf(second) - velocityOf(first));
      }
      // Once set it lasts for the whole step, so a touch in a single substep is enough. Triggers
      // need no more than this.
      pair.seen = true;
      if (trigger) continue;
      // Bullet's normal points from B to A, into A.
      const btVector3 n = aFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
      ContactPoint cp;
      cp.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      cp.normal = fromBt(n);
      cp.separation = pt.getDistance();
      cp.thisCollider = first;
      cp.otherCollider = second;
      pair.contacts.push_back(cp);
    }
  }
}

std::size_t PhysicsWorld::gatherEvents() {
  // The step's events go into the slots of the last step's, so their contact
  // lists keep their storage.
  std::size_t n = 0;
  auto add = [&](Phase phase, const PairKey& key, const Pair& p, bool withContacts) {
    // events_ grows but does not shrink; just the first n entries belong to this step.
    if (n == events_.size()) events_.emplace_back();
    Event& e = events_[n++];
    e.phase = phase;
    e.key = key;
    e.a = p.a;
    e.b = p.b;
    if (withContacts)
      e.contacts.assign(p.contacts.begin(), p.contacts.end());
    else
      e.contacts.clear();
    e.relativeVelocity = p.relativeVelocity;
  };
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    // A seen pair gives Enter the first time and Stay after that. An unseen one gives Exit and is
    // erased, and so is a pair whose collider is gone, but without an event.
    if (p.seen && p.a && p.b) {
      add(p.present ? Phase::Stay : Phase::Enter, it->first, p, true);
      p.present = true;
      ++it;
    } else {
      if (p.present && p.a && p.b) add(Phase::Exit, it->first, p, false);
      it = pairs_.erase(it);
    }
  }
  // Same order every run.
  std::sort(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(n), [](const Event& x, const Event& y) {
    // Ordered by ids, with the collision before the trigger for the same two colliders.
    if (x.key.a != y.key.a) return x.key.a < y.key.a;
    if (x.key.b != y.key.b) return x.key.b < y.key.b;
    return x.key.trigger < y.key.trigger;
  });
  return n;
}

void PhysicsWorld::exitsOf(Collider& c, std::vector<Event>& events) {
  const std::uint64_t id = c.instanceId();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.a == id || it->first.b == id) {
      Pair& p = it->second;
      // Exit is owed just to pairs whose Enter has been gathered.
      if (p.present && p.a && p.b)
        events.push_back({Phase::Exit, it->first, p.a, p.b, {}, p.relativeVelocity});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

void PhysicsWorld::dispatchEvents(const Event* first, const Event* last) {
  for (const Event* it = first; it != last; ++it) {
    const Event& e = *it;
    // A pair that ended during this dispatch gets no more enters or stays.
    if (e.phase != Phase::Exit && !pairs_.count(e.key)) continue;
    deliver(e, true);
    // Asked again because a callback on the first side may have ended the pair. An Exit passes,
    // since its pair was erased before dispatch.
    if (e.phase != Phase::Exit && !pairs_.count(e.key)) continue;
    deliver(e, false);
  }
}

// Calls the components on the collider's own object and, if it is a different one, on its body's
// object.
void PhysicsWorld::deliver(const Event& e, bool toA) {
  Collider* self = toA ? e.a.get() : e.b.get();
  Collider* other = toA ? e.b.get() : e.a.get();
  if (!self || !other) return;
  GameObject* targets[2] = {&self->gameObject(), nullptr};
  if (Rigidbody* body = self->attachedRigidbody(); body && &body->gameObject() != targets[0])
    targets[1] = &body->gameObject();

  if (e.key.trigger) {
    for (GameObject* g : targets) {
      if (!g) continue;
      toComponents(*g, [&](Component& c) {
        // An earlier component's callback may have destroyed the other collider, so this is tested
        // before each call.
        if (!other->alive()) return;
        if (e.phase == Phase::Enter)
          c.onTriggerEnter(*other);
        else if (e.phase == Phase::Stay)
          c.onTriggerStay(*other);
        else
          c.onTriggerExit(*other);
      });
    }
    return;
  }
  // A callback may set off another delivery: one collision per depth, kept
  // with its contact list's storage.
  if (delivering_ == collisions_.size()) collisions_.push_back(std::make_unique<Collision>());
  // The list holds pointers, so the Collision stays in place when a nested delivery makes the list
  // grow.
  Collision& col = *collisions_[delivering_];
  // Counts the nesting and lowers it again on the way out, even when an exception passes through.
  struct Depth {
    std::size_t& d;
    explicit Depth(std::size_t& v) : d(v) { ++d; }
    ~Depth() { --d; }
  } depth(delivering_);
  col.collider = other;
  col.rigidbody = other->attachedRigidbody();
  // The body's object stands for the other side if there is one, otherwise the collider's object.
  col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other->gameObject();
  col.transform = &col.gameObject->transform();
  // The event stores b minus a. With the sign turned for b, both sides get the other's velocity
  // relative to their own.
  col.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
  col.contacts.assign(e.contacts.begin(), e.contacts.end());
  if (!toA)
    for (ContactPoint& cp : col.contacts) {
      // Contacts were recorded from a's side. This flips the copy, so that b sees itself as
      // thisCollider with the normal pointing into it.
      cp.normal = -cp.normal;
      std::swap(cp.thisCollider, cp.otherCollider);
    }
  for (GameObject* g : targets) {
    if (!g) continue;
    toComponents(*g, [&](Component& c) {
      if (e.phase == Phase::Enter)
        c.onCollisionEnter(col);
      else if (e.phase == Phase::Stay)
        c.onCollisionStay(col);
      else
        c.onCollisionExit(col);
    });
  }
}

// ---------------------------------------------------------------- queries

namespace {
struct QueryFilter {
  int layerMask;
  bool hitTriggers;

  // Whether a candidate is acceptable; fills the collider.
  bool accept(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info,
              Collider*& out) const {
    // For a compound Bullet puts the child index in m_triangleIndex; for a mesh the same field is
    // a triangle number, so it is ignored there.
    const int idx = o->getCollisionShape()->isCompound() && info ? info->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::colliderOf(o, idx);
    if (!c) return false;
    const int layer = c->gameObject().layer();
    // Layer 3 is tested with the bit 1 << 3 = 8.
    if (!(layerMask & (1 << layer))) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    out = c;
    return true;
  }
  static bool objectOk(const btBroadphaseProxy* proxy) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ObjectLink* link = linkOf(o);
    if (!link) return false;
    // Tests just what holds for the whole object. Layer and trigger are left to accept, as one
    // body may mix colliders that differ in them.
    return !(link->body && !link->body->detectCollisions());
  }
};

// Applies the rules of QueryFilter to rays: the object test first, then layer and trigger per
// collider.
class QueryRay : public detail::RayCaster {
 public:
  QueryRay(const btVector3& from, const btVector3& to, bool all, int layerMask, bool triggers)
      : RayCaster(from, to, all), layerMask_(layerMask), triggers_(triggers) {}

 protected:
  bool wantObject(const btCollisionObject& o) const override {
    const ObjectLink* link = linkOf(&o);
    return link && !(link->body && !link->body->detectCollisions());
  }
  bool wantCollider(const Collider& c) const override {
    return (layerMask_ & (1 << c.gameObject().layer())) && (triggers_ || !c.isTrigger());
  }

 private:
  int layerMask_;
  bool triggers_;
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  Collider* collider = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 1, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryFilter::objectOk(proxy); }
  // Keeps the nearest accepted hit. A refused one returns the old fraction, so the sweep is not
  // cut short by something it should pass through.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool worldNormal) override {
    if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;  // overlapping at the start
    Collider* c = nullptr;
    if (!filter.accept(r.m_hitCollisionObject, r.m_localShapeInfo, c)) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    // In spite of its name this point is in world space for sweeps, while the normal may still
    // need turning.
    point = r.m_hitPointLocal;
    normal = worldNormal ? r.m_hitNormalLocal
                         : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                               r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Names the collider's own object and transform, unlike Collision, which prefers the body's. A
// zero normal is passed on as it is, to avoid dividing by zero.
void fillHit(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal,
             float distance) {
  hit.point = fromBt(point);
  hit.normal = fromBt(normal.length2() > 0 ? normal.normalized() : normal);
  hit.distance = distance;
  hit.collider = c;
  hit.isTrigger = c->isTrigger();
  hit.gameObject = &c->gameObject();
  hit.transform = &c->transform();
  hit.rigidbody = c->attachedRigidbody();
  hit.root = &c->transform().root().gameObject();
}
}  // namespace

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int layerMask, bool hitTriggers, bool all, std::vector<RaycastHit>& out) {
  // An infinite distance is accepted and cut to kMaxQueryDistance further down; NaN is not.
  if (!origin.isFinite() || !direction.isFinite() || std::isnan(maxDistance) || maxDistance <= 0)
    return false;
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero()) return false;
  // Builds pending changes, so a collider added just before is found. Transforms moved by code
  // reach Bullet in syncIn, that is, at the next step.
  prepareStructure();
  const float length = std::min(maxDistance, kMaxQueryDistance);
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  QueryRay ray(from, to, all, layerMask, hitTriggers);
  ray.run(*broadphase_);
  auto& hits = ray.hits();
  if (hits.empty()) return false;
  // The hits are put in order here, nearest first.
  std::sort(hits.begin(), hits.end(), [](const detail::RayHitRecord& a,
                                         const detail::RayHitRecord& b) {
    return a.fraction < b.fraction;
  });
  for (const auto& h : hits) {
    RaycastHit hit;
    // Fractions are turned back into metres: 0.25 of a 40 m ray is 10 m.
    fillHit(hit, h.collider, from.lerp(to, h.fraction), h.normal, h.fraction * length);
    // Hits are appended; whatever out already holds stays there.
    out.push_back(hit);
  }
  return true;
}

bool PhysicsWorld::sphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, bool hitTriggers, RaycastHit& out) {
  // On this and the other failures out is left untouched.
  if (!origin.isFinite() || !direction.isFinite() || !std::isfinite(radius) || radius <= 0 ||
      std::isnan(maxDistance) || maxDistance <= 0)
    return false;
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero()) return false;
  prepareStructure();
  const float length = std::min(maxDistance, kMaxQueryDistance);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * length));
  SweepCollector sweep;
  sweep.filter = {layerMask, hitTriggers};
  world_->convexSweepTest(&sphere, from, to, sweep);
  if (!sweep.collider) return false;
  // The distance is how far the sphere's centre travels before it touches, not the distance to the
  // contact point.
  fillHit(out, sweep.collider, sweep.point, sweep.normal, sweep.m_closestHitFraction * length);
  return true;
}

}  // namespace engine
