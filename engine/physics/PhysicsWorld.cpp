/*
 * Connects scene components to a Bullet world: registration, the fixed step, ray casts and sphere
 * overlaps. Adding a component creates a binding owned by _impl, while the component keeps a raw
 * pointer to it. Changes mostly set dirty flags, and both the step and the queries call Flush
 * before they use Bullet. A step then syncs poses, simulates, breaks joints, writes results back,
 * gathers contacts and dispatches events last. The binding lists are kept sorted by id, which the
 * lookups rely on.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

bool InstallBulletMemory();  // BulletMemory.cpp

namespace {

// Before main, so that no Bullet object is ever made by Bullet's default allocator.
[[maybe_unused]] const bool BulletMemoryInstalled = InstallBulletMemory();

// Rays longer than this are cut: Bullet's ray AABB needs finite ends.
constexpr float LongestRay = 1.0e5f;

// Binary search in a list sorted by id. It gives the first entry whose id is not below the key,
// which is also where a new one is inserted, so a caller that erases must check that it found its
// own entry.
template <class T>
auto FindById(std::vector<std::unique_ptr<T>>& list, uint64_t id) {
  return std::lower_bound(list.begin(), list.end(), id, [](const std::unique_ptr<T>& p, uint64_t key) {
    return p->id < key;
  });
}

// Keeps the closest hit the ray's mask and trigger rule accept.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  const PhysicsWorldImpl& impl;
  uint32_t mask;
  bool triggers;
  // Stays null until a hit is accepted, which is how Raycast recognises a miss.
  ColliderBinding* best = nullptr;
  btVector3 normal{0, 0, 0};

  ClosestRay(const PhysicsWorldImpl& i, uint32_t m, bool t) : impl(i), mask(m), triggers(t) {}

  // A coarse test on the whole object. The layer of the single collider is checked in
  // addSingleResult, where the child shape is known.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet reports the child's index in m_triangleIndex; without shape info
    // there is no child, hence -1.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderBinding* c = impl.Resolve(r.m_collisionObject, child);
    // A refused hit returns the fraction unchanged, so the ray is not shortened and colliders
    // behind, say, a skipped trigger can still be found.
    if (!c || !c->collider || !((mask >> c->layer) & 1u) || (c->isTrigger && !triggers))
      return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = c;
      // A local normal is turned by the object's rotation, so the stored one is always in world
      // space.
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    }
    return m_closestHitFraction;
  }
};

// Every collider touching the query shape.
struct TouchingQuery : btCollisionWorld::ContactResultCallback {
  const PhysicsWorldImpl& impl;
  const btCollisionObject* self;
  uint32_t mask;
  bool triggers;
  std::vector<Collider*>& out;

  TouchingQuery(const PhysicsWorldImpl& i, const btCollisionObject* s, uint32_t m, bool t,
                std::vector<Collider*>& o)
      : impl(i), self(s), mask(m), triggers(t), out(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points where the shapes are still slightly apart; a positive distance is
    // such a gap.
    if (cp.getDistance() > 0.0f) return 0;
    // The query object can be on either side of the pair, and the child index must be taken from
    // the same side as the other object.
    bool selfFirst = w0->getCollisionObject() == self;
    const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderBinding* c = impl.Resolve(other, selfFirst ? index1 : index0);
    if (!c || !c->collider || !((mask >> c->layer) & 1u) || (c->isTrigger && !triggers)) return 0;
    // A collider with several contact points is added several times; OverlapSphere removes the
    // repeats.
    out.push_back(c->collider);
    return 0;
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<PhysicsWorldImpl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (not the usual order) forget it.
  for (auto& c : _impl->colliders) {
    // The bindings die with _impl, so these pointers would dangle. With _binding null, a late
    // Remove or Changed call on a world returns at once.
    c->collider->_world = nullptr;
    c->collider->_binding = nullptr;
  }
  for (auto& b : _impl->bodies) {
    b->body->_world = nullptr;
    b->body->_binding = nullptr;
  }
  for (auto& j : _impl->joints) {
    j->joint->_world = nullptr;
    j->joint->_binding = nullptr;
  }
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_impl->dynamics.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  // Bullet's setGravity also passes the new value on to bodies in the world, so the loop that
  // restores zero has to come after it.
  _impl->dynamics.setGravity(ToBt(gravity));
  // Bodies without gravity keep none.
  for (auto& b : _impl->bodies)
    if (b->rigid && !b->body->UseGravity()) b->rigid->setGravity(btVector3(0, 0, 0));
}

PhysicsStats PhysicsWorld::Stats() const {
  PhysicsStats s;
  s.bodies = _impl->bodies.size();
  s.colliders = _impl->colliders.size();
  s.joints = _impl->joints.size();
  s.parkedBodies = _impl->parkedBodies;
  s.touchingPairs = _impl->previous.size();
  // Counted from the same list as touchingPairs, so these are a part of that number and not an
  // addition to it.
  s.touchingVolumes = static_cast<size_t>(
      std::count_if(_impl->previous.begin(), _impl->previous.end(), [](const ContactPair& p) { return p.trigger; }));
  s.measuredVolumePairs = _impl->dispatcher.MeasuredVolumePairs();
  s.worldObjects = static_cast<size_t>(_impl->dynamics.getNumCollisionObjects());
  s.candidatePairs = static_cast<size_t>(_impl->dynamics.getPairCache()->getNumOverlappingPairs());
  s.manifolds = static_cast<size_t>(_impl->dispatcher.getNumManifolds());
  s.manifoldCapacity = _impl->dispatcher.PoolCapacity();
  s.steps = _impl->steps;
  return s;
}

uint64_t PhysicsWorld::StepCount() const { return _impl->steps; }

Collider* PhysicsWorld::ContactSelf() const { return _impl->contactSelf; }

// --- registration ---

void PhysicsWorld::AddCollider(Collider& collider) {
  // Adding a registered collider again does nothing, so there is one binding per collider.
  if (collider._binding) return;
  auto binding = std::make_unique<ColliderBinding>();
  binding->collider = &collider;
  binding->node = &collider.GetNode();
  binding->id = collider.Id();
  // Taken before the move below. Moving the unique_ptr does not move the binding, so the pointer
  // stays good when the list grows or shifts.
  collider._binding = binding.get();
  collider._world = this;
  auto it = FindById(_impl->colliders, binding->id);
  _impl->colliders.insert(it, std::move(binding));
  _impl->structureDirty = true;
  _impl->liveDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderBinding* c = collider._binding;
  if (!c) return;
  ++_impl->removals;
  // Contacts, the Bullet side and the owner are released while the binding is alive; the erase
  // below frees it, so nothing may use c after that.
  _impl->PurgeContacts(*c);
  _impl->Detach(*c);
  _impl->SetOwner(*c, nullptr);
  collider._binding = nullptr;
  auto it = FindById(_impl->colliders, collider.Id());
  // The search returns the next larger id when this one is absent, so the pointer is compared
  // before erasing.
  if (it != _impl->colliders.end() && it->get() == c) _impl->colliders.erase(it);
  _impl->structureDirty = true;
  _impl->liveDirty = true;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  ColliderBinding* c = collider._binding;
  if (!c) return;
  // The binding still has the old trigger flag, which is how a switch between solid and trigger is
  // noticed. Other changes keep the contacts.
  if (c->isTrigger != collider.IsTrigger()) _impl->PurgeContacts(*c);  // a different volume now
  c->shapeDirty = true;
  c->placeDirty = true;
  _impl->structureDirty = true;
}

void PhysicsWorld::AddBody(RigidBody& body) {
  if (body._binding) return;
  _impl->parkingDirty = true;
  auto binding = std::make_unique<BodyBinding>();
  binding->body = &body;
  binding->node = &body.GetNode();
  binding->id = body.Id();
  body._binding = binding.get();
  body._world = this;
  auto it = FindById(_impl->bodies, binding->id);
  _impl->bodies.insert(it, std::move(binding));
  _impl->structureDirty = true;
  _impl->liveDirty = true;
  // Colliders registered earlier may belong to the new body, so ownership has to be looked at
  // again.
  _impl->ownersDirty = true;
  _impl->writeOrderDirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  BodyBinding* b = body._binding;
  if (!b) return;
  _impl->parkingDirty = true;
  // Keep what the game may read once the body is gone.
  if (b->rigid) {
    // Copied while the Bullet body still exists, since the binding is freed at the end of this
    // method.
    body._velocity = ToGlm(b->rigid->getLinearVelocity());
    body._angularVelocity = ToGlm(b->rigid->getAngularVelocity());
  }
  // Only what names this body is visited: taking a level of thousands of bodies down would
  // otherwise walk every joint and collider once per body.
  if (b->joints > 0)
    for (auto& j : _impl->joints)
      if (j->a == b || j->b == b) _impl->DropConstraint(*j);
  // Constraints refer to the Bullet bodies they join, so they are dropped above before the body
  // leaves the world.
  _impl->RemoveFromWorld(*b);
  // The body's colliders stay registered without an owner and are marked to be placed again. Their
  // pointers must be cleared before the binding is erased.
  for (ColliderBinding* c : b->owned) {
    if (c->body == b) c->body = nullptr;
    c->owner = nullptr;
    c->placeDirty = true;
  }
  b->owned.clear();
  // The count is kept by hand, so a body removed while parked has to be taken off it here.
  if (b->parked) --_impl->parkedBodies;
  body._binding = nullptr;
  auto it = FindById(_impl->bodies, body.Id());
  if (it != _impl->bodies.end() && it->get() == b) _impl->bodies.erase(it);
  _impl->liveDirty = true;
  _impl->structureDirty = true;
  _impl->ownersDirty = true;
  _impl->writeOrderDirty = true;
}

void PhysicsWorld::BodyChanged(RigidBody& body) {
  if (!body._binding) return;
  _impl->parkingDirty = true;
  // The Bullet body is not touched here, so several changes in a row cost only flags.
  body._binding->dirty = true;
  // Standalone triggers riding on it read its kind in the pair filter; placed again in Flush.
  body._binding->ridersDirty = true;
  _impl->structureDirty = true;
}

void PhysicsWorld::AddJoint(Joint& joint) {
  if (joint._binding) return;
  _impl->parkingDirty = true;
  auto binding = std::make_unique<JointBinding>();
  binding->joint = &joint;
  binding->id = joint.Id();
  joint._binding = binding.get();
  joint._world = this;
  auto it = FindById(_impl->joints, binding->id);
  _impl->joints.insert(it, std::move(binding));
  // Only the binding exists so far; no constraint is made in this method.
  _impl->structureDirty = true;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  JointBinding* j = joint._binding;
  if (!j) return;
  _impl->parkingDirty = true;
  // The constraint goes first, while the binding that refers to it is still alive.
  _impl->DropConstraint(*j);
  joint._binding = nullptr;
  auto it = FindById(_impl->joints, joint.Id());
  if (it != _impl->joints.end() && it->get() == j) _impl->joints.erase(it);
}

void PhysicsWorld::JointChanged(Joint& joint) {
  if (!joint._binding) return;
  _impl->parkingDirty = true;
  // The old constraint is dropped at once, but the binding stays in the list, so the joint remains
  // registered.
  _impl->DropConstraint(*joint._binding);
  _impl->structureDirty = true;
}

// --- the step ---

void PhysicsWorld::OnPhysicsAdvance(Scene&, float step) {
  PhysicsWorldImpl& w = *_impl;
  if (w.dispatching) return;  // a hook stepped the scene from inside dispatch; refuse to nest
  // Bullet breaks constraints by impulse, which is force times step length, so thresholds depend
  // on the step: a force of 600 over 1/60 s is an impulse of 10.
  if (step != w.step) {
    w.step = step;
    w.UpdateJointThresholds();
  }
  // Pending changes and poses have to be in Bullet before it simulates, so these three calls come
  // before stepSimulation.
  w.DetectChanges();
  w.Flush();
  w.SyncPoses();
  // A break force of 0 means "let go now", whatever the solver would have felt. A crowd's
  // parked bones have thousands of joints and no constraint: nothing to look at then.
  if (w.constraints > 0)
    for (auto& j : w.joints)
      if (j->constraint && j->joint->BreakForce() <= 0.0f) w.BreakJoint(*j);

  // With zero substeps allowed, Bullet advances once by exactly this step and keeps no left-over
  // time; the scene already decides the step length.
  w.dynamics.stepSimulation(step, 0, step);
  ++w.steps;

  // The solver disables a constraint whose impulse reached its breaking threshold, so a disabled
  // one here is a joint that broke in this step.
  if (w.constraints > 0)
    for (auto& j : w.joints)
      if (j->constraint && !j->constraint->isEnabled()) w.BreakJoint(*j);
  w.WriteBack();
  w.CollectContacts();
  w.SweepFastMovers();
  w.BuildEvents();
  // Hooks run from here and may change the world, so this comes after the step's own work is done.
  w.Dispatch();
}

// --- queries ---

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                bool includeTriggers) {
  float len2 = glm::dot(direction, direction);
  // Written as negated comparisons so that NaN is refused too, along with a zero direction and a
  // distance of zero or less.
  if (!(len2 > 1e-12f) || !(maxDistance > 0.0f) || layerMask == 0) return std::nullopt;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
    Log::Error("PhysicsWorld::Raycast: origin is not a finite point");
    return std::nullopt;
  }
  // Brings in changes made since the last step, so a query can be used right after moving or
  // adding something.
  _impl->Flush();
  // The direction may have any length: (0, 0, 2) becomes (0, 0, 1), and distances stay in world
  // units.
  glm::vec3 dir = direction / std::sqrt(len2);
  float length = std::min(maxDistance, LongestRay);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  ClosestRay ray(*_impl, layerMask, includeTriggers);
  _impl->dynamics.rayTest(from, to, ray);
  if (!ray.best) return std::nullopt;
  RaycastHit hit;
  // The fraction is relative to the ray actually cast, after the cut: 0.25 on a ray of 40 gives
  // 10.
  hit.distance = ray.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(ToGlm(ray.normal));
  hit.collider = ray.best->collider;
  // A collider without an owning body still counts as a hit, with a null body.
  hit.body = ray.best->owner ? ray.best->owner->body : nullptr;
  hit.node = &hit.collider->GetNode();
  return hit;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 uint32_t layerMask, bool includeTriggers) {
  // Cleared before the checks, so a refused query gives an empty list and not the caller's old
  // results.
  out.clear();
  // A radius of zero is allowed; a negative one or NaN is not.
  if (!(radius >= 0.0f) || layerMask == 0) return;
  _impl->Flush();
  PhysicsWorldImpl& w = *_impl;
  // A zero radius is raised to a tiny sphere, which then acts as a point test. The sphere and
  // query object are reused between calls, so shape and position are set each time.
  w.querySphere.setUnscaledRadius(std::max(radius, 1e-4f));
  w.queryObject.setCollisionShape(&w.querySphere);
  w.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  TouchingQuery query(w, &w.queryObject, layerMask, includeTriggers, out);
  w.dynamics.contactTest(&w.queryObject, query);
  // Sorting by id puts repeats side by side, which std::unique needs, and gives an order that does
  // not depend on how Bullet visited the pairs.
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace eng
