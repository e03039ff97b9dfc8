#pragma once
// The run's physics world over Bullet. Internal to engine/physics: only this
// folder's sources include it (Bullet's headers are not visible elsewhere).
//
// Two views of the colliders:
//   - two query trees (btDbvt) with one leaf per registered collider, used by
//     ray casts, overlap queries and the trigger pass, tested exactly in
//     shape_queries: one of the colliders that stand still, balanced when a
//     scene is built and then left alone, and one of those that moved lately,
//     whose leaves are fattened so that a small move re-inserts nothing (a
//     leaf that leaves its box is re-inserted from the root, which keeps the
//     tree balanced without passes of its own); a collider that has
//     stood still for a while goes back to the first (or, a trigger volume, to
//     a third of its own: a moved solid collider looks only for triggers);
//   - the Bullet dynamics world: one static object per solid collider without
//     a body, one btRigidBody per Rigidbody with a compound of its solid
//     colliders, one hinge constraint per HingeJoint.
// Components register in OnEnable and leave in OnDisable; structural changes
// are flushed before each step and each query.

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object_life.h"
#include "engine/core/transform_watch.h"
#include "engine/physics/collider.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scenery_broadphase.h"
#include "engine/physics/shape_queries.h"

namespace engine {

struct BodyProxy;

struct ColliderProxy {
  // What the trigger pass reads of each neighbour first, together.
  btDbvtVolume fat;              // its leaf's box (fattened in the moving tree)
  Bounds aabb;
  bool moved = true;             // since the last trigger pass
  bool trigger = false;          // the collider's setting when last mirrored
  bool regroup = true;           // its leaf box changed: look for its neighbours again
  bool listed = false;           // in the world's list of colliders the next trigger pass visits
  std::uint64_t id = 0;          // registration order, stable for the pair keys
  BodyProxy* body = nullptr;     // attached body, solid or trigger
  Collider* collider = nullptr;
  std::uint64_t seenMark = 0;    // the neighbour search that last came across it
  // The colliders whose leaf boxes meet this one's, one of the two a trigger;
  // each pair is in both lists. Only a leaf box that changes looks again.
  std::vector<ColliderProxy*> neighbours;
  shapes::Volume volume;
  btDbvtNode* leaf = nullptr;
  btDbvt* tree = nullptr;          // the query tree its leaf is in
  bool inMoving = false;           // that tree is the one of moving colliders
  bool forceReattach = true;
  bool solid = false;              // in the simulation (not a trigger)
  std::size_t slot = 0;            // in the world's colliders and its packed slots
  std::uint64_t chainHash = 0;     // of the ancestor transforms when the body was looked up
  Vec3 shapeSize{-1, -1, -1};  // half extents (box) or radius in x (sphere) of `shape`
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // solid static scenery
  Vec3 posInBody{0, 0, 0};                    // placement in the body's frame
  Quat rotInBody{1, 0, 0, 0};
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  const Transform* transform = nullptr;  // the body's own, for the per-sync stamp check
  std::size_t slot = 0;
  std::uint64_t stamp = 0;
  bool dirty = true;
  bool inWorld = false;
  bool empty = true;
  Vec3 com{0, 0, 0};  // centre of mass in the object's (unscaled) frame
  std::vector<ColliderProxy*> parts;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;
  std::unique_ptr<btRigidBody> body;
};

struct JointProxy {
  HingeJoint* joint = nullptr;
  std::size_t slot = 0;
  bool dirty = true;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;  // nullptr: the fixed world
  std::unique_ptr<btHingeConstraint> hinge;
  // The connected side's frame, kept from the first set-up so the joint's zero
  // angle stays where it was when a body is rebuilt (kinematic switches).
  bool haveReference = false;
  Rigidbody* referenceBody = nullptr;
  btTransform frameInConnectedObject;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& Get();

  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void BodyChanged(Rigidbody* rb);
  void AddJoint(HingeJoint* j);
  void RemoveJoint(HingeJoint* j);
  void JointChanged(HingeJoint* j, bool rebuild);

  void Sync();
  void Tick();  // the Physics phase: steps that fell due
  void Step();  // one fixed step and its trigger pass

  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t mask, bool hitTriggers,
               std::vector<RaycastHit>* all, RaycastHit* nearest);
  /// Fills `out` (cleared first).
  void OverlapSphere(const Vec3& center, float radius, std::uint32_t mask, bool hitTriggers,
                     std::vector<Collider*>& out);

  void SetGravity(const Vec3& value);

  Vec3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::int64_t stepCount = 0;

  btRigidBody* BulletBody(const Rigidbody* rb) const;
  float HingeAngle(const HingeJoint* j) const;

 private:
  BodyProxy* FindBody(const Collider* c) const;
  void UpdateCollider(ColliderProxy& cp);
  void Attach(ColliderProxy& cp, BodyProxy* body, bool solid, bool shapeDirty);
  void Detach(ColliderProxy& cp);
  void RebuildBody(BodyProxy& bp);
  void Teleport(BodyProxy& bp);
  void RebuildJoint(JointProxy& jp);
  void DropJoint(JointProxy& jp);
  void ApplyMotors();
  void WriteBack();
  void TriggerPass();
  void Touch(ColliderProxy& cp);
  void Regroup(ColliderProxy& cp);
  void LeaveNeighbours(ColliderProxy& cp);
  struct Pair;
  void Deliver(const Pair& pair, bool enter);
  void DeliverTo(const WeakRef<Collider>& self, const WeakRef<Collider>& other, bool enter);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<SceneryBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<DynamicsWorld> world_;
  btDbvt still_;          // solid colliders that have not moved lately, tight boxes
  btDbvt stillTriggers_;  // trigger volumes that have not moved lately, tight boxes
  btDbvt moving_;         // colliders that moved lately, fattened boxes
  std::size_t settleCursor_ = 0;
  // Metres a moving leaf's box is fattened by: a door leaf swinging or a player
  // walking leaves it every few steps, and only then is it re-inserted and its
  // neighbours looked for again.
  static constexpr float kLeafMargin = 0.5f;
  static constexpr std::int64_t kStillSteps = 120;   // steps without a move before it counts as still
  /// Calls `fn(tree)` for both query trees.
  template <class F>
  void ForEachTree(F&& fn) const {
    fn(still_);
    fn(stillTriggers_);
    fn(moving_);
  }
  void MoveToTree(ColliderProxy& cp, bool moving);
  void SettleStillColliders();

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  // What each sync and each step look at for every collider, by slot, packed
  // so that a large scene's many still colliders cost a read each.
  struct ColliderSlot {
    const Transform* transform = nullptr;  // the collider's own
    std::uint64_t stamp = 0;                // its stamp last mirrored; 0 forces an update
    std::int64_t lastMove = kNotMoving;     // the step count when it last moved, while in the moving tree
    std::uint32_t tag = 0;                  // its transform's in the watch
    std::uint32_t next = kNoSlot;           // the next collider on the same transform
  };
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;
  static constexpr std::int64_t kNotMoving = INT64_MAX;
  std::vector<ColliderSlot> slots_;
  // The colliders a sync looks at: those whose transform the watch saw move,
  // and those whose stamp was cleared to force an update. One bit a slot, so
  // that a sync visits them in slot order, as a walk over every slot would.
  TransformWatch watch_;
  std::vector<std::uint32_t> firstByTag_;  // the first collider (slot) on each watched transform
  void LeaveChain(std::size_t slot);       // out of its transform's chain
  std::vector<std::uint64_t> pending_;
  void Pend(std::size_t slot) { pending_[slot >> 6] |= std::uint64_t{1} << (slot & 63); }
  void Unpend(std::size_t slot) { pending_[slot >> 6] &= ~(std::uint64_t{1} << (slot & 63)); }
  bool Pending(std::size_t slot) const { return (pending_[slot >> 6] >> (slot & 63)) & 1; }
  void Force(std::size_t slot) {
    slots_[slot].stamp = 0;
    Pend(slot);
  }
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<std::unique_ptr<JointProxy>> joints_;
  std::vector<std::unique_ptr<btCollisionShape>> retired_;  // freed after the next flush
  std::uint64_t nextId_ = 1;
  std::uint64_t syncedStamp_ = 0;
  bool structureChanged_ = true;
  bool reattachAll_ = false;
  double accumulator_ = 0;

  struct Pair {
    WeakRef<Collider> a;
    WeakRef<Collider> b;
  };
  using ContactKey = std::pair<std::uint64_t, std::uint64_t>;  // lower id first
  struct Contact {
    ContactKey key;
    Pair pair;
    ColliderProxy* first = nullptr;  // the proxies of key.first and key.second
    ColliderProxy* second = nullptr;
  };
  bool removedSincePass_ = false;  // a collider left: the proxies above may be gone
  std::vector<Contact> contacts_;  // by key; the trigger pass reuses the vectors below
  std::vector<Contact> standing_, found_, next_;
  std::vector<Pair> exits_, enters_;
  std::unordered_map<std::uint64_t, ColliderProxy*> byId_;  // registered colliders by contact id
  std::vector<ColliderProxy*> scratch_;                       // query candidates, reused
  std::vector<ColliderProxy*> touched_;  // moved or regrouped since the last trigger pass
  std::uint64_t searchMark_ = 0;
  // The components being called back, one list per depth (a callback may end in
  // another delivery), kept so that a delivery allocates nothing once grown.
  std::vector<std::unique_ptr<std::vector<Component*>>> deliveryLists_;
  std::size_t deliveryDepth_ = 0;
  int insertsSinceOptimize_ = 0;  // leaves inserted in the still trees since the last sync
  int insertsSinceBalance_ = 0;   // since they were last built top-down
};

}  // namespace engine
