#pragma once
// The Bullet side of the physics world: the bindings that mirror colliders, bodies and
// joints, and the world's private state. Only engine/physics .cpp files include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/SmallBlocks.h"
#include "engine/scene/Ref.h"

namespace eng {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& r) { return btTransform(ToBt(r), ToBt(p)); }

// btCollisionObject user index: what the user pointer is.
enum ObjectTag : int { TagNone = 0, TagCollider = 1, TagBody = 2 };
// btCollisionObject user index 2: bits the pair filter reads.
enum ObjectBits : int { BitDynamic = 1, BitTrigger = 2, BitMoving = 4 };

struct BodyBinding;

struct ColliderBinding {
  // A hit box switched on and off every swing makes and drops one: no heap call for it.
  static void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { SmallBlocks::Free(p, size); }

  Collider* collider = nullptr;
  const Node* node = nullptr;  // the collider's; read per volume pair per step, kept at hand
  uint64_t id = 0;  // the collider's Id: creation order
  std::unique_ptr<btCollisionShape> shape;
  // Triangle data of a mesh shape, scale baked in; Bullet reads it in place.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  glm::vec3 bakedScale{1.0f};
  float minSize = 0.0f;  // smallest full dimension of the shape, world units

  bool shapeDirty = true;  // (re)build the shape
  bool placeDirty = true;  // decide again where it lives

  // Standalone: its own collision object (static colliders, triggers, meshes).
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  // In a body's shape.
  BodyBinding* body = nullptr;
  btTransform childTransform = btTransform::getIdentity();  // in the body's node frame
  // The body it moves with (also for standalone triggers that ride on a body).
  BodyBinding* owner = nullptr;

  bool isTrigger = false;
  int layer = 0;
  uint64_t seenVersion = 0;  // node WorldVersion last mirrored
};

struct BodyBinding {
  RigidBody* body = nullptr;
  const Node* node = nullptr;  // the body's
  uint64_t id = 0;
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape emptyShape;
  std::vector<ColliderBinding*> colliders;  // its solid shapes, in creation order
  std::vector<ColliderBinding*> owned;      // every collider it owns: solid shapes and riding volumes
  int joints = 0;                           // joint bindings whose constraint names it
  glm::vec3 comLocal{0.0f};  // centre of mass in the node's (unscaled) frame
  float ccdSize = 0.0f;      // smallest collider size, for the fast-mover sweep
  bool dirty = true;         // rebuild shape, mass and flags, then re-add
  bool inWorld = false;
  // Out of Bullet's world because it is not simulated and no joint holds it in; its riding
  // volumes are out with it.
  bool parked = false;
  bool held = false;  // a joint ties a simulated dynamic body to it (worked out in Flush)
  bool ridersDirty = false;  // its kind changed: the volumes riding on it are placed again
  int depth = 0;             // node depth, parents are written back first
  uint64_t seenVersion = 0;
  // The node pose the last write-back gave it. Its node's version is read only at the next
  // step (a read between our write and the animators' would make every bone write walk its
  // subtree again), and a node still at this pose was moved by us, not by the game.
  bool wrote = false;
  btTransform writtenPose = btTransform::getIdentity();
  btTransform startTransform = btTransform::getIdentity();  // at the start of the step
};

struct JointBinding {
  Joint* joint = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyBinding* a = nullptr;
  BodyBinding* b = nullptr;  // nullptr: the world
  // In Bullet's world only while one side can move under it: a joint between kinematic
  // bodies (a ragdoll held by its animation) is never solved, yet Bullet's island pass
  // scans every constraint once per island.
  bool inWorld = false;
  bool dirty = true;
  bool reported = false;  // a missing body was logged
  bool waitsForParked = false;  // no constraint because a side is parked (until parking changes)
};

// Two colliders touching after a step; a.id < b.id.
struct ContactPair {
  uint64_t idA = 0, idB = 0;
  ColliderBinding* a = nullptr;
  ColliderBinding* b = nullptr;
  bool trigger = false;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from b toward a
  bool operator<(const ContactPair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
  bool SameKey(const ContactPair& o) const { return idA == o.idA && idB == o.idB; }
};

// Where a pair sits in a list being sorted.
struct PairPlace {
  uint64_t idA, idB;
  uint32_t index;
};

enum class ContactEventKind { OverlapBegin, OverlapStay, OverlapEnd, HitBegin, HitEnd };

// The colliders are held by pointer and id: while no collider has left the world since the
// events were built (PhysicsWorldImpl::removals), the pointers are live and in the world;
// after that each is looked up again by id.
struct ContactEvent {
  ContactEventKind kind;
  Collider* a;
  Collider* b;
  uint64_t idA, idB;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from b toward a
};

// Bullet's dispatcher with two changes that keep a step free of heap calls:
// - the narrowphase visits the candidate pairs in a fixed order of their proxies' creation
//   ids (what Bullet's deterministic mode does, without its per-step scratch array), so a
//   run is repeatable whatever order the pair cache holds them in;
// - contact records and collision algorithms come from pools that grow (a new pool, twice
//   the size, when all are full) instead of one heap call per record past Bullet's fixed
//   pool. A scene's pools grow to what it needs once and are reused from then on.
class ContactDispatcher : public btCollisionDispatcher {
 public:
  explicit ContactDispatcher(btCollisionConfiguration* config);
  ~ContactDispatcher() override;

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
  btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
  void releaseManifold(btPersistentManifold* manifold) override;
  void* allocateCollisionAlgorithm(int size) override;
  void freeCollisionAlgorithm(void* ptr) override;

  // Records the pools hold in all (for the stats).
  size_t PoolCapacity() const;

  // Sphere volumes against bodies of one capsule are measured here rather than in Bullet's
  // narrowphase (no algorithm, no contact record): a crowd's zones hold every member. What
  // the last pass found overlapping, the volume first; normal from the body toward it.
  struct VolumeOverlap {
    const btCollisionObject* volume;
    const btCollisionObject* body;
    btVector3 point, normal;
  };
  const std::vector<VolumeOverlap>& VolumeOverlaps() const { return _volumeOverlaps; }
  // Candidate pairs of the last pass that were such a volume and body, overlapping or not.
  size_t MeasuredVolumePairs() const { return _measuredVolumePairs; }

 private:
  struct PairKey {
    uint64_t key;  // the two proxy ids, first in the high half
    int index;
  };
  struct Pools {
    btPoolAllocator* base = nullptr;  // the configuration's, not ours
    std::vector<std::unique_ptr<btPoolAllocator>> more;
    btPoolAllocator* WithRoom();
    btPoolAllocator* Holding(void* p);
    size_t Capacity() const;
  };
  bool MeasureVolume(const btCollisionObject* volume, const btCollisionObject* body);

  std::vector<uint64_t> _keys;  // of the pair array as the last step left it, in its order
  std::vector<PairKey> _order;
  std::vector<VolumeOverlap> _volumeOverlaps;
  size_t _measuredVolumePairs = 0;
  Pools _manifolds, _algorithms;
};

// Drops pairs no one wants before Bullet looks at them: the layer matrix (through the
// proxies' group and mask), static-static and kinematic-static solid pairs, and a body's
// own triggers against itself.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorldImpl {
  explicit PhysicsWorldImpl(PhysicsWorld& owner);
  ~PhysicsWorldImpl();

  PhysicsWorld& world;
  btDefaultCollisionConfiguration config;
  ContactDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  // All three sorted by id (creation order).
  std::vector<std::unique_ptr<ColliderBinding>> colliders;
  std::vector<std::unique_ptr<BodyBinding>> bodies;
  std::vector<std::unique_ptr<JointBinding>> joints;
  size_t constraints = 0;  // joints that have a Bullet constraint now (built, not dropped)
  std::vector<BodyBinding*> writeOrder;  // dynamic write-back: by depth, then id
  bool writeOrderDirty = true;
  // What the per-step passes visit: everything but parked bodies and what rides on them,
  // in id order. Rebuilt when the structure or the parking changes.
  std::vector<ColliderBinding*> liveColliders;
  std::vector<BodyBinding*> liveBodies;
  bool liveDirty = true;
  size_t parkedBodies = 0;

  bool structureDirty = false;
  bool ownersDirty = false;
  bool parkingDirty = true;  // bodies or joints changed: what is parked or held is looked at again
  uint64_t layersVersion = 0;
  float step = 0.02f;
  uint64_t steps = 0;

  std::vector<ContactPair> previous, current, swept;
  uint64_t removals = 0;  // colliders taken out of the world, ever
  std::vector<PairPlace> pairPlaces;  // scratch of the pair sort, kept for its storage
  std::vector<ContactPair> pairScratch;
  // The volume overlaps the dispatcher measured, in the order it found them, and the order
  // that sorts them. They come in the same order every step while the same pairs overlap
  // (a crowd in its zones), so the last sort is reused after one pass comparing the ids.
  std::vector<ContactPair> volumePairs;
  std::vector<PairPlace> volumeKeys;  // ids as found last time; index: place in sorted order
  std::vector<uint32_t> volumeOrder;
  std::vector<ContactEvent> events;
  std::vector<Ref<Joint>> broken;
  bool dispatching = false;
  Collider* contactSelf = nullptr;  // the told side of the hook running now

  // Scratch for queries and sweeps.
  btSphereShape querySphere{1.0f};
  btCollisionObject queryObject;

  // --- structure (PhysicsBindings.cpp) ---
  void Flush();
  void DetectChanges();
  void SyncPoses();
  void WriteBack();
  BodyBinding* FindOwner(const Collider& collider) const;
  BodyBinding* BindingOf(const RigidBody& body) const;
  void BuildShape(ColliderBinding& c);
  void Detach(ColliderBinding& c);
  void Place(ColliderBinding& c);
  void RebuildBody(BodyBinding& b);
  void RemoveFromWorld(BodyBinding& b);
  void UpdateParking();
  void Park(BodyBinding& b);
  void Unpark(BodyBinding& b);
  void RefreshLive();
  bool HasParkedSide(const JointBinding& j) const;
  bool Parked(const ColliderBinding& c) const { return c.owner && c.owner->parked; }
  void RebuildJoint(JointBinding& j);
  void DropConstraint(JointBinding& j);
  // Keeps the owner's list of owned colliders in step.
  void SetOwner(ColliderBinding& c, BodyBinding* owner);
  void PlaceConstraint(JointBinding& j);
  void BreakJoint(JointBinding& j);
  void PurgeContacts(const ColliderBinding& c);
  void UpdateJointThresholds();

  // --- contacts (PhysicsContacts.cpp) ---
  void CollectContacts();
  void SweepFastMovers();
  void BuildEvents();
  void Dispatch();
  // The event's collider with that id if it is still in the world, else nullptr.
  Collider* Live(Collider* collider, uint64_t id, uint64_t removalsAtBuild) const;
  void Deliver(const ContactEvent& ev, bool toA, uint64_t removalsAtBuild);
  ColliderBinding* Resolve(const btCollisionObject* object, int childIndex) const;
};

// The pose a collider's shape has in the world: its node's position and rotation, moved by
// the centre (scaled with the node).
btTransform ColliderWorldTransform(const Collider& collider);
btTransform NodeTransform(const Node& node);
int LayerOf(const Collider& collider);

}  // namespace eng
