#pragma once
// One scene's physics: the Bullet world and the engine's side of every body,
// collider and wheel in it. Internal to engine/physics; the components and
// the module talk to it, game code uses the components and Physics.h.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WheelHit.h"
#include "engine/physics/WheelSolver.h"

namespace engine {

class Collider;
class Rigidbody;
class Scene;
class Transform;
class WheelCollider;

// What every Bullet collision object we make points back to.
struct ObjectLink {
  Rigidbody* body = nullptr;     // the body it moves with; null when static
  Collider* collider = nullptr;  // its one collider; null for a body's compound
};

struct ColliderBinding {
  ~ColliderBinding();
  std::unique_ptr<btCollisionShape> shape;  // null: nothing to collide with
  // Triangle data of a mesh collider, scaled, owned here.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  // Own collision object: static colliders, triggers and meshes riding a body.
  std::unique_ptr<btCollisionObject> object;
  ObjectLink link;
  Rigidbody* body = nullptr;   // resolved attachment
  int childIndex = -1;         // index in the body's compound, -1 when not in it
  btTransform shapeOffset = btTransform::getIdentity();  // centre offset in the object
  btTransform bodyLocal = btTransform::getIdentity();    // shape pose in the body object's frame
  std::vector<const Transform*> chain;  // parents at build time
  Vector3 scale{1, 1, 1};
  Vector3 syncedPosition;      // world pose last put into Bullet (own objects)
  Quaternion syncedRotation;
  std::uint64_t order = 0;     // when it joined the world
  bool moved = false;          // on the world's list of moved static colliders
  bool dirty = true;
  bool warned = false;
};

struct BodyBinding {
  ~BodyBinding();
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  ObjectLink link;
  std::vector<Collider*> solids;      // compound children, in order
  std::vector<Collider*> satellites;  // own objects that follow the body
  std::vector<WheelCollider*> wheels;
  btTransform offset = btTransform::getIdentity();  // object frame to centre-of-mass frame
  btVector3 localInertia{0, 0, 0};    // for 1 kg
  Vector3 shownPosition;              // pose last written to the transform
  Quaternion shownRotation;
  btTransform previous = btTransform::getIdentity();  // object poses of the last two steps
  btTransform current = btTransform::getIdentity();
  btVector3 preStepVelocity{0, 0, 0};
  int depth = 0;
  bool shapeDirty = true;
  bool inWorld = false;
};

struct WheelState {
  WheelHit hit;
  Ref<Collider> ground;
  bool grounded = false;
  float compression = 0;  // m of travel used
  float spin = 0;         // rad/s
  float angle = 0;        // rad, accumulated spin
  float lastForward = 0, lastSideways = 0;  // tyre forces of the last step (N)
  Rigidbody* body = nullptr;
  // Where the wheel sits in its body's frame, kept while its local pose holds.
  bool placeValid = false;
  Vector3 placePosition, placeScale, placeCenter;
  Quaternion placeRotation;
  btVector3 attachLocal{0, 0, 0}, upLocal{0, 1, 0}, forwardLocal{0, 0, 1};
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene* scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Scene* scene() const { return scene_; }
  btDiscreteDynamicsWorld& bullet() { return *world_; }

  // Membership (components call these from their lifecycle hooks).
  void addCollider(Collider& c);
  void removeCollider(Collider& c, bool sendExits);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  void colliderChanged(Collider& c);
  void bodyShapeChanged(Rigidbody& b);
  void bodySettingsChanged(Rigidbody& b);
  void ignoreChanged(Collider& a, Collider& b, bool ignore);
  void wakeBody(Rigidbody* b);
  // The collider's transform moved (it is watched while it is static
  // geometry of its own); its world syncs it at the next step.
  static void noteMoved(Collider& c);

  // No callbacks from now on (the scene is going away).
  void silence() { silent_ = true; }
  // Members whose objects now belong to another scene.
  std::vector<Object*> foreignMembers() const;
  void detachAll();

  // Brings pending changes and moved objects into Bullet.
  void prepare();
  // One fixed step: wheels, Bullet, poses out, callbacks.
  void step(float dt);
  // Objects of interpolating bodies show the pose at this fraction of the
  // way from the previous step to the last.
  void showInterpolated(float alpha);

  bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               bool hitTriggers, bool all, std::vector<RaycastHit>& out);
  bool sphereCast(const Vector3& origin, float radius, const Vector3& direction,
                  float maxDistance, int layerMask, bool hitTriggers, RaycastHit& out);

  // The collider behind a Bullet object (and compound child), or null.
  static Collider* colliderOf(const btCollisionObject* o, int childIndex);
  static bool ignores(const Collider* a, const Collider* b);
  static void setIgnore(Collider& a, Collider& b, bool ignore);

  long long stepCount() const { return steps_; }
  // Real time spent running the wheels since the world was made, microseconds.
  double wheelMicroseconds() const { return wheelUs_; }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

 private:
  struct PairKey {
    std::uint64_t a, b;  // instance ids, a < b
    bool trigger;
    bool operator==(const PairKey&) const = default;
  };
  struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
      return std::hash<std::uint64_t>()(k.a * 1000003u ^ k.b) ^ (k.trigger ? 0x9e3779b9u : 0u);
    }
  };
  struct Pair {
    Ref<Collider> a, b;  // a has the smaller id
    std::vector<ContactPoint> contacts;  // as seen from a
    Vector3 relativeVelocity;            // b's velocity minus a's
    int stamp = -1;                      // last substep that touched it
    bool seen = false;                   // touched in this step
    bool present = false;                // touching after the last step
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    PairKey key;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
  };

  class Dispatcher;
  friend class Dispatcher;

  void prepareStructure();
  void rebuildCollider(Collider& c);
  void releaseCollider(Collider& c);
  void createBody(Rigidbody& b);
  void rebuildBody(Rigidbody& b);
  void applyBodySettings(Rigidbody& b);
  void syncIn(float dt);
  void followSatellites();
  void syncOut();
  void runWheels(Rigidbody& b, float h);
  void collectContacts(int substep);
  // Into events_, sorted; returns how many.
  std::size_t gatherEvents();
  void exitsOf(Collider& c, std::vector<Event>& events);
  void dispatchEvents(const Event* first, const Event* last);
  void deliver(const Event& e, bool toA);
  bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  int substeps() const;
  btTransform physicsObjectPose(const BodyBinding& bb) const;

  Scene* scene_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;  // parents before children
  std::vector<Collider*> moved_;    // static colliders moved since the last step
  std::uint64_t nextOrder_ = 0;
  std::uint64_t checkedHierarchy_ = 0;  // hierarchy version the parent chains were checked at
  bool structureDirty_ = true;
  bool bodiesUnsorted_ = false;
  bool silent_ = false;
  bool inStep_ = false;
  float lastDt_ = 0.02f;
  long long steps_ = 0;
  double wheelUs_ = 0;

  std::unordered_map<PairKey, Pair, PairKeyHash> pairs_;
  std::vector<Event> events_;  // slots reused step after step
  std::vector<std::unique_ptr<Collision>> collisions_;  // by delivery depth
  std::size_t delivering_ = 0;
};

}  // namespace engine
