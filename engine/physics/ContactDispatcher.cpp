// The narrowphase in a fixed pair order and contact pools that grow: see PhysicsInternal.h.
#include <algorithm>

#include <LinearMath/btPoolAllocator.h>

#include "engine/physics/PhysicsInternal.h"

namespace eng {

// Bullet allocates through these two pool pointers, which later calls redirect; the
// configuration's own pools are remembered here as the first choice and the fallback.
ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  _manifolds.base = m_persistentManifoldPoolAllocator;
  _algorithms.base = m_collisionAlgorithmPoolAllocator;
}

// The added pools die with this object, so a pointer left on one of them would dangle.
ContactDispatcher::~ContactDispatcher() {
  // Bullet frees what is left through the base pools when the world goes; point it back at them.
  m_persistentManifoldPoolAllocator = _manifolds.base;
  m_collisionAlgorithmPoolAllocator = _algorithms.base;
}

// Tries the base pool, then the added ones in order of creation. When all are full it adds one as
// large as the rest together, doubling the capacity: 4096 grows to 8192, then 16384. Existing
// pools never move, so pointers into them stay valid.
btPoolAllocator* ContactDispatcher::Pools::WithRoom() {
  if (base->getFreeCount() > 0) return base;
  size_t total = static_cast<size_t>(base->getMaxCount());
  for (auto& pool : more) {
    if (pool->getFreeCount() > 0) return pool.get();
    total += static_cast<size_t>(pool->getMaxCount());
  }
  more.push_back(std::make_unique<btPoolAllocator>(base->getElementSize(), static_cast<int>(total)));
  return more.back().get();
}

// A block must go back to the pool it came from, so the owner is found by address range.
btPoolAllocator* ContactDispatcher::Pools::Holding(void* p) {
  for (auto& pool : more)
    if (pool->validPtr(p)) return pool.get();
  return base;  // or none of ours: Bullet then hands it back to the heap
}

size_t ContactDispatcher::Pools::Capacity() const {
  size_t total = static_cast<size_t>(base->getMaxCount());
  for (const auto& pool : more) total += static_cast<size_t>(pool->getMaxCount());
  return total;
}

// Counts room for manifolds only, not for collision algorithms.
size_t ContactDispatcher::PoolCapacity() const { return _manifolds.Capacity(); }

void ContactDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                  btDispatcher*) {
  btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
  int count = pairs.size();
  // Sign flipped, so unsigned order is the ids' signed order.
  auto id = [](const btBroadphaseProxy* p) { return static_cast<uint32_t>(p ? p->m_uniqueId : -1) ^ 0x80000000u; };
  // The cache moves pairs only when it adds or removes some: an array that still holds the
  // same pairs in the same places keeps last step's order.
  bool same = static_cast<size_t>(count) == _order.size();
  _keys.resize(static_cast<size_t>(count));  // keeps its capacity from step to step
  for (int i = 0; i < count; ++i) {
    const btBroadphasePair& p = pairs[i];
    // The first proxy's id fills the high half and decides the order; the second breaks ties. Ids
    // 3 and 7 give 0x8000000380000007.
    uint64_t key = (static_cast<uint64_t>(id(p.m_pProxy0)) << 32) | id(p.m_pProxy1);
    uint64_t& kept = _keys[static_cast<size_t>(i)];
    // Must compare before the old key is overwritten on the next line.
    same = same && kept == key;
    kept = key;
  }
  if (!same) {
    // Only keys and indices are sorted; the cache's own array stays as it is, so the indices
    // remain valid while the keys match.
    _order.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) _order[static_cast<size_t>(i)] = {_keys[static_cast<size_t>(i)], i};
    // Bullet's own deterministic order: later proxies first.
    std::sort(_order.begin(), _order.end(), [](const PairKey& x, const PairKey& y) { return x.key > y.key; });
  }
  btNearCallback near = getNearCallback();
  _volumeOverlaps.clear();
  _measuredVolumePairs = 0;
  for (const PairKey& key : _order) {
    btBroadphasePair& pair = pairs[key.index];
    // A pair that already has an algorithm stays with Bullet's narrowphase.
    if (!pair.m_algorithm) {
      auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
      auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
      // Either proxy may be the volume, so both orders are tried. True means the pair is dealt
      // with, overlapping or not, and skips the near callback.
      if (MeasureVolume(o0, o1) || MeasureVolume(o1, o0)) continue;
    }
    near(pair, *this, info);
  }
}

// Takes only a sphere trigger against a body whose shape is itself a capsule; a body that
// RebuildBody gave a compound returns false and goes to Bullet.
bool ContactDispatcher::MeasureVolume(const btCollisionObject* volume, const btCollisionObject* body) {
  if (volume->getUserIndex() != TagCollider || !(volume->getUserIndex2() & BitTrigger) ||
      volume->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE || body->getUserIndex() != TagBody ||
      body->getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE)
    return false;
  ++_measuredVolumePairs;
  // A filtered pair still counts as measured and records no overlap.
  if (!needsCollision(volume, body)) return true;
  auto* sphere = static_cast<const btSphereShape*>(volume->getCollisionShape());
  auto* capsule = static_cast<const btCapsuleShape*>(body->getCollisionShape());
  const btTransform& at = body->getWorldTransform();
  btVector3 axis = at.getBasis().getColumn(capsule->getUpAxis());
  btVector3 centre = volume->getWorldTransform().getOrigin();
  btScalar half = capsule->getHalfHeight();
  // Nearest point on the capsule's segment: with half 0.5, a centre 0.8 along the axis clamps to
  // 0.5, the middle of the end cap.
  btScalar along = btClamped((centre - at.getOrigin()).dot(axis), -half, half);
  btVector3 nearest = at.getOrigin() + axis * along;
  btVector3 apart = centre - nearest;
  btScalar distance = apart.length();
  btScalar radius = sphere->getRadius(), capsuleRadius = capsule->getRadius();
  // Exact touching counts as overlap. Distance 0.6 with radii 0.3 and 0.4 gives -0.1, so the pair
  // is recorded.
  if (distance - radius - capsuleRadius > 0) return true;
  // With the sphere's centre on the segment there is no direction to divide out, so the capsule's
  // axis stands in. The normal otherwise points from body to volume.
  btVector3 normal = distance > SIMD_EPSILON ? apart / distance : axis;
  btVector3 onBody = nearest + normal * capsuleRadius, onVolume = centre - normal * radius;
  _volumeOverlaps.push_back({volume, body, (onBody + onVolume) * 0.5f, normal});
  return true;
}

btPersistentManifold* ContactDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
  // The base call allocates from whatever pool the pointer names, so it is chosen first, on every
  // call.
  m_persistentManifoldPoolAllocator = _manifolds.WithRoom();
  return btCollisionDispatcher::getNewManifold(b0, b1);
}

void ContactDispatcher::releaseManifold(btPersistentManifold* manifold) {
  m_persistentManifoldPoolAllocator = _manifolds.Holding(manifold);
  btCollisionDispatcher::releaseManifold(manifold);
}

void* ContactDispatcher::allocateCollisionAlgorithm(int size) {
  // Added pools copy the base pool's element size, so the same size limit holds in each.
  m_collisionAlgorithmPoolAllocator = _algorithms.WithRoom();
  return btCollisionDispatcher::allocateCollisionAlgorithm(size);
}

void ContactDispatcher::freeCollisionAlgorithm(void* ptr) {
  m_collisionAlgorithmPoolAllocator = _algorithms.Holding(ptr);
  btCollisionDispatcher::freeCollisionAlgorithm(ptr);
}

}  // namespace eng
