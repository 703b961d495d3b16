// The structural half of the physics world: building Bullet objects for colliders, bodies and
// joints, and mirroring poses between nodes and Bullet before and after a step.
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Smallest shape dimension we hand to Bullet; below this its margins misbehave.
constexpr float MinDimension = 1e-3f;

// Reads the user pointer by its tag, so Place and RebuildBody must set the two together. A
// collider object without a body gives nullptr.
const BodyBinding* OwnerOf(const btCollisionObject* o) {
  switch (o->getUserIndex()) {
    case TagBody: return static_cast<const BodyBinding*>(o->getUserPointer());
    case TagCollider: return static_cast<const ColliderBinding*>(o->getUserPointer())->owner;
    default: return nullptr;
  }
}

// The per-step passes over every live body and collider follow a chain of cache misses for
// each (binding, component, Bullet object, node). Each pass asks for the memory of the ones
// a few places ahead in stages, each stage reading only what an earlier one brought in.
constexpr size_t FetchBinding = 6, FetchParts = 3, FetchNode = 1;

void PrefetchLines(const void* p, size_t bytes) {
  const char* at = static_cast<const char*>(p);
  for (size_t off = 0; off < bytes; off += 64) __builtin_prefetch(at + off);
}

void PrefetchBody(const std::vector<BodyBinding*>& list, size_t i) {
  size_t n = list.size();
  if (i + FetchBinding < n) PrefetchLines(list[i + FetchBinding], sizeof(BodyBinding));
  if (i + FetchParts < n) {
    const BodyBinding* b = list[i + FetchParts];
    __builtin_prefetch(b->body);
    if (b->rigid) PrefetchLines(b->rigid.get(), 256);
  }
  if (i + FetchNode < n) list[i + FetchNode]->body->GetNode().PrefetchWorld();
}

void PrefetchCollider(const std::vector<ColliderBinding*>& list, size_t i) {
  size_t n = list.size();
  if (i + FetchBinding < n) PrefetchLines(list[i + FetchBinding], sizeof(ColliderBinding));
  if (i + FetchParts < n) __builtin_prefetch(list[i + FetchParts]->collider);
  if (i + FetchNode < n) list[i + FetchNode]->collider->GetNode().PrefetchWorld();
}

// Dynamic bodies that moved this step write their pose to their node.
bool Writes(const BodyBinding& b) { return b.inWorld && !b.body->IsKinematic() && b.rigid->isActive(); }

int Depth(const Node& node) {
  int d = 0;
  for (const Node* n = node.Parent(); n; n = n->Parent()) ++d;
  return d;
}

// Positions may differ by 1e-4 units, as the length is squared. q and -q are the same rotation,
// hence the inner abs; the tolerance allows roughly 0.16 degrees.
bool NearlySame(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::abs(std::abs(qa.dot(qb)) - 1.0f) < 1e-6f;
}

btScalar ThresholdFor(float force, float step) {
  return std::isinf(force) ? SIMD_INFINITY : force * step;
}

// A rotation whose `column` axis is `axis` (unit).
btMatrix3x3 BasisAlong(const glm::vec3& axis, int column) {
  glm::vec3 u = glm::normalize(axis);
  // The helper must not be nearly parallel to u, or the cross product would shrink towards zero
  // and could not be normalized.
  glm::vec3 helper = std::abs(u.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 v = glm::normalize(glm::cross(helper, u));
  glm::vec3 w = glm::cross(u, v);
  glm::vec3 cols[3];
  // Filling the columns cyclically keeps the basis right-handed: for column 2, u is Z, v is X and
  // w is Y, and X cross Y is u again.
  cols[column] = u;
  cols[(column + 1) % 3] = v;
  cols[(column + 2) % 3] = w;
  return btMatrix3x3(cols[0].x, cols[1].x, cols[2].x, cols[0].y, cols[1].y, cols[2].y, cols[0].z, cols[1].z,
                     cols[2].z);
}

// Bullet boxes a capsule as if it were a box of its radius, so a standing capsule turned about
// its own axis (a character facing where it runs) gets a box up to 1.4 times as wide: at a
// crowd's spacing that tripled the pairs the broadphase hands on. The segment's box grown by
// the radius is exact at every rotation.
template <class Capsule>
class TightCapsule : public Capsule {
 public:
  using Capsule::Capsule;
  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
    btScalar r = this->getRadius();
    btVector3 extent = (t.getBasis().getColumn(this->getUpAxis()) * this->getHalfHeight()).absolute() + btVector3(r, r, r);
    aabbMin = t.getOrigin() - extent;
    aabbMax = t.getOrigin() + extent;
  }
};

}  // namespace

// Carries no scale, because BuildShape bakes the scale into the shapes.
btTransform NodeTransform(const Node& node) { return ToBt(node.Position(), node.Rotation()); }

btTransform ColliderWorldTransform(const Collider& collider) {
  const Node& node = collider.GetNode();
  return ToBt(node.TransformPoint(collider.Center()), node.Rotation());
}

int LayerOf(const Collider& collider) { return collider.GetNode().Layer(); }

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (o0->getUserIndex() == TagNone || o1->getUserIndex() == TagNone) return true;
  int bits = o0->getUserIndex2() | o1->getUserIndex2();
  // Two solids need at least one dynamic side. A trigger needs something that moves, and as the
  // bits of both sides are pooled, a trigger riding on a body also meets static shapes.
  bool wanted = (bits & BitDynamic) || ((bits & BitTrigger) && (bits & BitMoving));
  if (!wanted) return false;
  const BodyBinding* b0 = OwnerOf(o0);
  // Colliders of one body do not meet each other. Two objects without a body both have a null
  // owner, which must not count as the same one.
  return !b0 || b0 != OwnerOf(o1);
}

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& owner) : world(owner) {
  dynamics.setGravity(btVector3(0, -9.81f, 0));
  dynamics.getPairCache()->setOverlapFilterCallback(&filter);
  dynamics.getDispatchInfo().m_deterministicOverlappingPairs = true;
  // Static objects are moved by us only, and we refresh their boxes when we do.
  dynamics.setForceUpdateAllAabbs(false);
  // Find new pairs once per step, tree against tree, rather than once per moved proxy against
  // the whole tree: a crowd moves thousands of boxes a step. Pairs are sorted either way.
  broadphase.m_deferedcollide = true;
  layersVersion = PhysicsLayers::Project().Version();
}

// Constraints refer to bodies, so they leave first. Everything has to be out of the world before
// the bindings that own it are freed.
PhysicsWorldImpl::~PhysicsWorldImpl() {
  for (auto& j : joints)
    if (j->constraint && j->inWorld) dynamics.removeConstraint(j->constraint.get());
  for (auto& b : bodies)
    if (b->inWorld) dynamics.removeRigidBody(b->rigid.get());
  for (auto& c : colliders)
    if (c->objectInWorld) dynamics.removeCollisionObject(c->object.get());
}

// Walks up from the collider's own node to the first body bound to this world. A body without a
// binding is passed over, so the collider can fall to one higher up.
BodyBinding* PhysicsWorldImpl::FindOwner(const Collider& collider) const {
  for (const Node* n = &collider.GetNode(); n; n = n->Parent())
    if (auto* body = n->GetComponent<RigidBody>(); body && body->_binding && body->_world == &world)
      return body->_binding;
  return nullptr;
}

BodyBinding* PhysicsWorldImpl::BindingOf(const RigidBody& body) const {
  return body._world == &world ? body._binding : nullptr;
}

void PhysicsWorldImpl::BuildShape(ColliderBinding& c) {
  Collider& collider = *c.collider;
  const Node& node = collider.GetNode();
  glm::vec3 signedScale = node.LossyScale();
  glm::vec3 s = glm::abs(signedScale);
  c.bakedScale = signedScale;
  c.shape.reset();
  c.meshArray.reset();
  switch (collider.Kind()) {
    case ColliderKind::Box: {
      glm::vec3 half = glm::max(static_cast<BoxCollider&>(collider).Size() * s * 0.5f, glm::vec3(MinDimension));
      c.shape = std::make_unique<btBoxShape>(ToBt(half));
      c.minSize = 2.0f * std::min(half.x, std::min(half.y, half.z));
      break;
    }
    case ColliderKind::Sphere: {
      float r = std::max(static_cast<SphereCollider&>(collider).WorldRadius(), MinDimension);
      c.shape = std::make_unique<btSphereShape>(r);
      c.minSize = 2.0f * r;
      break;
    }
    case ColliderKind::Capsule: {
      auto& capsule = static_cast<CapsuleCollider&>(collider);
      int axis = static_cast<int>(capsule.Direction());
      float r = std::max(capsule.WorldRadius(), MinDimension);
      float cylinder = std::max(0.0f, capsule.Height() * s[axis] - 2.0f * r);
      if (axis == 0)
        c.shape = std::make_unique<TightCapsule<btCapsuleShapeX>>(r, cylinder);
      else if (axis == 1)
        c.shape = std::make_unique<TightCapsule<btCapsuleShape>>(r, cylinder);
      else
        c.shape = std::make_unique<TightCapsule<btCapsuleShapeZ>>(r, cylinder);
      c.minSize = 2.0f * r;
      break;
    }
    case ColliderKind::Mesh: {
      auto& mesh = static_cast<MeshCollider&>(collider);
      if (mesh.Indices().empty()) break;  // nothing to collide with until triangles arrive
      c.meshVertices.clear();
      for (const glm::vec3& v : mesh.Vertices()) {
        c.meshVertices.push_back(v.x * signedScale.x);
        c.meshVertices.push_back(v.y * signedScale.y);
        c.meshVertices.push_back(v.z * signedScale.z);
      }
      c.meshIndices.assign(mesh.Indices().begin(), mesh.Indices().end());
      c.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(mesh.Vertices().size()), c.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
      c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
      c.minSize = 0.0f;
      break;
    }
  }
}

// Takes the collider out of Bullet in whichever form it is there: as an object of its own or as
// part of a body. The owner field is left for Flush to work out again.
void PhysicsWorldImpl::Detach(ColliderBinding& c) {
  if (c.objectInWorld) {
    dynamics.removeCollisionObject(c.object.get());
    c.objectInWorld = false;
  }
  if (BodyBinding* b = c.body) {
    b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), &c), b->colliders.end());
    c.body = nullptr;
    // Its shape may go now; the body must not be stepped with it.
    RemoveFromWorld(*b);
  }
}

// Puts a collider into the world in one of two ways. A solid one under a body joins that body's
// list, which RebuildBody later turns into a shape; triggers, meshes and colliders without a body
// get a collision object. Flush calls Detach and sets isTrigger, layer and owner before this.
void PhysicsWorldImpl::Place(ColliderBinding& c) {
  if (!c.shape) return;
  Collider& collider = *c.collider;
  BodyBinding* owner = c.owner;
  bool mesh = collider.Kind() == ColliderKind::Mesh;
  if (mesh && owner && !owner->body->IsKinematic())
    Log::Warning("MeshCollider on '" + collider.GetNode().Path() +
                 "' is under a dynamic RigidBody; a triangle mesh cannot be dynamic, it only follows its node");
  if (!c.isTrigger && !mesh && owner) {
    auto& list = owner->colliders;
    // Sorting by id makes the child order, and the collider that gives the body its material,
    // independent of the order of placing.
    list.insert(std::upper_bound(list.begin(), list.end(), &c,
                                 [](const ColliderBinding* x, const ColliderBinding* y) { return x->id < y->id; }),
                &c);
    c.body = owner;
    owner->dirty = true;
    RemoveFromWorld(*owner);
    return;
  }
  if (owner && owner->parked) return;  // rides on a parked body: enters with it
  if (!c.object) c.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.get());
  // The object may be reused from another role, so the flags that tell the roles apart are cleared
  // first.
  int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setFriction(collider.Friction());
  o.setRestitution(collider.Bounciness());
  o.setWorldTransform(ColliderWorldTransform(collider));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  o.setUserPointer(&c);
  o.setUserIndex(TagCollider);
  o.setUserIndex2((c.isTrigger ? BitTrigger : 0) | (owner ? BitMoving : 0));
  const PhysicsLayers& layers = PhysicsLayers::Project();
  dynamics.addCollisionObject(&o, static_cast<int>(1u << c.layer), static_cast<int>(layers.CollisionMask(c.layer)));
  // Static shapes sleep so Bullet skips them; something that moves keeps them in play.
  o.forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  dynamics.updateSingleAabb(&o);
  c.objectInWorld = true;
  c.seenVersion = collider.GetNode().WorldVersion();
}

// Keeps the btRigidBody itself, with its velocity, and marks the binding so that Flush can build
// it in again. On a body already out it just sets the mark.
void PhysicsWorldImpl::RemoveFromWorld(BodyBinding& b) {
  if (b.inWorld) {
    dynamics.removeRigidBody(b.rigid.get());
    b.inWorld = false;
  }
  b.dirty = true;
}

// Builds the body from its colliders, settings and node pose and adds it to the world. An existing
// btRigidBody is changed in place, because constraints refer to it and it carries the velocities.
// It is taken out first, so that shape, mass and filter change while Bullet does not hold it.
void PhysicsWorldImpl::RebuildBody(BodyBinding& b) {
  RemoveFromWorld(b);
  RigidBody& body = *b.body;
  Node& node = body.GetNode();
  const bool kinematic = body.IsKinematic();
  std::sort(b.colliders.begin(), b.colliders.end(),
            [](const ColliderBinding* x, const ColliderBinding* y) { return x->id < y->id; });

  // Where each shape sits in the node's frame; the centre of mass weighs them by volume.
  btTransform inverseNode = NodeTransform(node).inverse();
  btVector3 com(0, 0, 0);
  btScalar totalVolume = 0;
  b.ccdSize = 0.0f;
  for (ColliderBinding* c : b.colliders) {
    c->childTransform = inverseNode * ColliderWorldTransform(*c->collider);
    btVector3 lo, hi;
    c->shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    // This is the volume of the bounding box, an approximation for round shapes; the floor keeps
    // the sum above zero.
    btScalar volume = std::max(e.x() * e.y() * e.z(), btScalar(1e-9));
    com += c->childTransform.getOrigin() * volume;
    totalVolume += volume;
    b.ccdSize = b.ccdSize == 0.0f ? c->minSize : std::min(b.ccdSize, c->minSize);
  }
  // Volumes 1 and 3 at x 0 and 2 give a centre at 6 / 4 = 1.5.
  if (totalVolume > 0) com /= totalVolume;
  b.comLocal = ToGlm(com);
  btTransform comShift(btQuaternion::getIdentity(), com);

  btCollisionShape* shape = &b.emptyShape;
  std::unique_ptr<btCompoundShape> compound;
  // A lone collider's origin is the centre of mass, so what decides here is whether it is turned
  // against the node. Used bare, a capsule can be recognised by MeasureVolume.
  if (b.colliders.size() == 1 && NearlySame(comShift, b.colliders[0]->childTransform)) {
    shape = b.colliders[0]->shape.get();
  } else if (!b.colliders.empty()) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
    btTransform toCom = comShift.inverse();
    // Bullet puts a body's origin at its centre of mass, so the children are placed relative to
    // that.
    for (ColliderBinding* c : b.colliders) compound->addChildShape(toCom * c->childTransform, c->shape.get());
    shape = compound.get();
  }

  btScalar mass = kinematic ? 0.0f : body.Mass();
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    // Without shapes there is nothing to compute inertia from, so a plain value lets the body
    // turn: mass 10 gives 1 about each axis.
    if (b.colliders.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  bool fresh = !b.rigid;
  if (fresh) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    b.rigid = std::make_unique<btRigidBody>(info);
  } else {
    b.rigid->setCollisionShape(shape);
    b.rigid->setMassProps(mass, inertia);
  }
  b.compound = std::move(compound);  // the old compound goes only now that nothing points at it
  btRigidBody& rb = *b.rigid;
  // Bullet flags a body with mass 0 as static; a kinematic one must lose that flag and carry its
  // own.
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  int rigidFlags = rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!body.UseGravity()) rigidFlags |= BT_DISABLE_WORLD_GRAVITY;
  rb.setFlags(rigidFlags);
  rb.setDamping(body.Drag(), body.AngularDrag());
  glm::bvec3 fr = body.FreezeRotation(), fp = body.FreezePosition();
  rb.setAngularFactor(btVector3(fr.x ? 0 : 1, fr.y ? 0 : 1, fr.z ? 0 : 1));
  rb.setLinearFactor(btVector3(fp.x ? 0 : 1, fp.y ? 0 : 1, fp.z ? 0 : 1));
  // One material per body: its first collider's.
  if (!b.colliders.empty()) {
    rb.setFriction(b.colliders[0]->collider->Friction());
    rb.setRestitution(b.colliders[0]->collider->Bounciness());
  }
  rb.updateInertiaTensor();
  // For a smallest size of 1, sweeping starts when a step moves the body more than 0.5, with a
  // sphere of radius 0.2. A threshold of 0 turns it off.
  if (!kinematic && b.ccdSize > 0.0f) {
    rb.setCcdMotionThreshold(0.5f * b.ccdSize);
    rb.setCcdSweptSphereRadius(0.2f * b.ccdSize);
  } else {
    rb.setCcdMotionThreshold(0.0f);
  }
  btTransform pose = NodeTransform(node) * comShift;
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  // An existing body keeps its velocities; a new one takes those stored on the component.
  if (fresh && !kinematic) {
    rb.setLinearVelocity(ToBt(body._velocity));
    rb.setAngularVelocity(ToBt(body._angularVelocity));
  }
  rb.setUserPointer(&b);
  rb.setUserIndex(TagBody);
  rb.setUserIndex2((kinematic ? 0 : BitDynamic) | BitMoving);

  const PhysicsLayers& layers = PhysicsLayers::Project();
  // A body has one filter entry, so it gets the union over its colliders: layers 2 and 5 give a
  // group of 4 + 32 = 36, and a match on either lets the whole body through.
  uint32_t group = 0, mask = 0;
  for (ColliderBinding* c : b.colliders) {
    group |= 1u << c->layer;
    mask |= layers.CollisionMask(c->layer);
  }
  if (b.colliders.empty()) {
    group = 1u << node.Layer();
    mask = layers.CollisionMask(node.Layer());
  }
  dynamics.addRigidBody(&rb, static_cast<int>(group), static_cast<int>(mask));
  // Adding the body skips world gravity when the flag above is set but leaves any earlier gravity
  // on it, so that is zeroed here.
  if (!body.UseGravity()) rb.setGravity(btVector3(0, 0, 0));
  rb.forceActivationState(kinematic || !body.CanSleep() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  rb.setDeactivationTime(0);
  // Pending pushes are applied once the body is in the world and then cleared, so a later rebuild
  // does not repeat them. A kinematic body drops them.
  if (!kinematic) {
    if (body._pendingImpulse != glm::vec3(0.0f)) rb.applyCentralImpulse(ToBt(body._pendingImpulse));
    if (body._pendingForce != glm::vec3(0.0f)) rb.applyCentralForce(ToBt(body._pendingForce));
  }
  body._pendingImpulse = body._pendingForce = glm::vec3(0.0f);

  b.inWorld = true;
  b.dirty = false;
  // The body was just built at these poses, so DetectChanges and SyncPoses must not take them for
  // new movement.
  b.seenVersion = node.WorldVersion();
  for (ColliderBinding* c : b.colliders) c->seenVersion = c->collider->GetNode().WorldVersion();
  b.depth = Depth(node);
  writeOrderDirty = true;  // its kind or depth may have changed
}

void PhysicsWorldImpl::DropConstraint(JointBinding& j) {
  if (j.constraint) {
    if (j.inWorld) dynamics.removeConstraint(j.constraint.get());
    j.constraint.reset();
    --constraints;
  }
  j.inWorld = false;
  if (j.a) --j.a->joints;
  if (j.b) --j.b->joints;
  j.a = j.b = nullptr;
  structureDirty = true;
}

void PhysicsWorldImpl::SetOwner(ColliderBinding& c, BodyBinding* owner) {
  if (c.owner == owner) return;
  if (c.owner) std::erase(c.owner->owned, &c);
  c.owner = owner;
  if (owner) owner->owned.push_back(&c);
}

void PhysicsWorldImpl::BreakJoint(JointBinding& j) {
  DropConstraint(j);
  parkingDirty = true;  // it held its other side in
  j.joint->_broken = true;
  broken.emplace_back(j.joint);
}

void PhysicsWorldImpl::RebuildJoint(JointBinding& j) {
  Joint& joint = *j.joint;
  Node& node = joint.GetNode();
  RigidBody* own = joint.OwnBody();
  BodyBinding* a = own ? BindingOf(*own) : nullptr;
  if (!own) {
    if (!j.reported) Log::Error("Joint on '" + node.Path() + "' has no RigidBody on its node; it does nothing");
    j.reported = true;
    return;
  }
  if (!a || !a->inWorld) return;  // its body is switched off; the joint waits for it
  RigidBody* other = joint.ConnectedBody();
  if (!other && joint._connectedBody.WasSet()) return;  // the connected body is gone: hold nothing
  BodyBinding* b = other ? BindingOf(*other) : nullptr;
  if (other && (!b || !b->inWorld)) return;

  glm::vec3 axis(1, 0, 0);
  int column = 0;
  if (joint.Kind() == JointKind::Hinge) {
    axis = static_cast<HingeJoint&>(joint).HingeAxis();
    column = 2;  // Bullet hinges turn about the frames' Z
  } else if (joint.Kind() == JointKind::ConeTwist) {
    axis = static_cast<ConeTwistJoint&>(joint).TwistAxis();
    column = 0;  // Bullet twists about the frames' X
  }
  btTransform frame(BasisAlong(node.TransformDirection(axis), column), ToBt(node.TransformPoint(joint.Anchor())));
  btTransform poseA = NodeTransform(node) * btTransform(btQuaternion::getIdentity(), ToBt(a->comLocal));
  btRigidBody& rbA = *a->rigid;
  btRigidBody& rbB = b ? *b->rigid : btTypedConstraint::getFixedBody();
  btTransform poseB = b ? NodeTransform(other->GetNode()) * btTransform(btQuaternion::getIdentity(), ToBt(b->comLocal))
                        : btTransform::getIdentity();
  btTransform frameA = poseA.inverse() * frame;
  btTransform frameB = poseB.inverse() * frame;

  switch (joint.Kind()) {
    case JointKind::Fixed:
      j.constraint = std::make_unique<btFixedConstraint>(rbA, rbB, frameA, frameB);
      break;
    case JointKind::Hinge: {
      auto& h = static_cast<HingeJoint&>(joint);
      auto hinge = std::make_unique<btHingeConstraint>(rbA, rbB, frameA, frameB);
      if (h.UseLimits()) hinge->setLimit(glm::radians(h.MinAngle()), glm::radians(h.MaxAngle()));
      j.constraint = std::move(hinge);
      break;
    }
    case JointKind::ConeTwist: {
      auto& c = static_cast<ConeTwistJoint&>(joint);
      auto cone = std::make_unique<btConeTwistConstraint>(rbA, rbB, frameA, frameB);
      cone->setLimit(glm::radians(c.Swing1Limit()), glm::radians(c.Swing2Limit()), glm::radians(c.TwistLimit()));
      j.constraint = std::move(cone);
      break;
    }
  }
  j.constraint->setBreakingImpulseThreshold(ThresholdFor(joint.BreakForce(), step));
  ++constraints;
  j.a = a;
  j.b = b;
  ++a->joints;
  if (b) ++b->joints;
  j.inWorld = false;
  PlaceConstraint(j);
}

// Keeps a constraint in the world while at least one side is dynamic; between two sides that
// nothing can push there is nothing to solve. A null side is the world and does not move.
void PhysicsWorldImpl::PlaceConstraint(JointBinding& j) {
  if (!j.constraint) return;
  auto moves = [](const BodyBinding* b) { return b && b->rigid && !b->rigid->isStaticOrKinematicObject(); };
  bool wanted = moves(j.a) || moves(j.b);
  if (wanted == j.inWorld) return;
  if (wanted)
    dynamics.addConstraint(j.constraint.get(), !j.joint->EnableCollision());
  else
    dynamics.removeConstraint(j.constraint.get());
  j.inWorld = wanted;
}

// Thresholds are impulses per step, so they have to be renewed when the step length changes: 600 N
// is 10 at 1/60 s but 5 at 1/120 s.
void PhysicsWorldImpl::UpdateJointThresholds() {
  for (auto& j : joints)
    if (j->constraint) j->constraint->setBreakingImpulseThreshold(ThresholdFor(j->joint->BreakForce(), step));
}

void PhysicsWorldImpl::PurgeContacts(const ColliderBinding& c) {
  ++c.collider->_contactDrops;
  previous.erase(std::remove_if(previous.begin(), previous.end(),
                                [&](const ContactPair& p) { return p.a == &c || p.b == &c; }),
                 previous.end());
}

void PhysicsWorldImpl::DetectChanges() {
  uint64_t layers = PhysicsLayers::Project().Version();
  if (layers != layersVersion) {
    layersVersion = layers;
    for (auto& c : colliders) c->placeDirty = true;
    for (auto& b : bodies) b->dirty = true;
    structureDirty = true;
  }
  // Parked bodies and what rides on them are looked at again when they return.
  RefreshLive();
  for (size_t i = 0; i < liveColliders.size(); ++i) {
    PrefetchCollider(liveColliders, i);
    ColliderBinding& c = *liveColliders[i];
    const Node& node = c.collider->GetNode();
    if (node.Layer() != c.layer) {
      c.placeDirty = true;
      structureDirty = true;
    }
    uint64_t version = node.WorldVersion();
    if (version == c.seenVersion) continue;
    if (node.LossyScale() != c.bakedScale) {
      c.shapeDirty = c.placeDirty = true;
      structureDirty = true;
      continue;
    }
    const Node* bodyNode = c.owner ? &c.owner->body->GetNode() : nullptr;
    if (&node == bodyNode) {
      if (c.body) c.seenVersion = version;  // moves with its body, which SyncPoses follows
      continue;
    }
    // Reparented under another body, or moved on its body?
    if (FindOwner(*c.collider) != c.owner) {
      c.placeDirty = true;
      structureDirty = true;
    } else if (c.body) {
      btTransform rel = NodeTransform(*bodyNode).inverse() * ColliderWorldTransform(*c.collider);
      if (!NearlySame(rel, c.childTransform)) {
        c.body->dirty = true;
        structureDirty = true;
      }
    }
  }
  for (size_t i = 0; i < liveBodies.size(); ++i) {
    PrefetchBody(liveBodies, i);
    BodyBinding* b = liveBodies[i];
    const Node& node = b->body->GetNode();
    if (node.WorldVersion() == b->seenVersion) continue;
    int depth = Depth(node);
    if (depth != b->depth) {
      b->depth = depth;
      writeOrderDirty = true;
    }
  }
}

void PhysicsWorldImpl::Flush() {
  if (!structureDirty) return;
  structureDirty = false;
  UpdateParking();
  if (ownersDirty) {
    ownersDirty = false;
    for (auto& c : colliders)
      if (FindOwner(*c->collider) != c->owner) c->placeDirty = true;
  }
  for (auto& cp : colliders) {
    ColliderBinding& c = *cp;
    if (!c.shapeDirty && !c.placeDirty) continue;
    Detach(c);
    if (c.shapeDirty) BuildShape(c);
    c.shapeDirty = c.placeDirty = false;
    c.isTrigger = c.collider->IsTrigger();
    c.layer = LayerOf(*c.collider);
    SetOwner(c, FindOwner(*c.collider));
    Place(c);
  }
  for (auto& b : bodies)
    if (!b->parked && (b->dirty || !b->inWorld)) RebuildBody(*b);
  bool waiting = false;
  for (auto& j : joints) {
    if (!j->constraint && !j->joint->IsBroken()) {
      // A parked side stays parked until the parking is looked at again, which clears this.
      if (j->waitsForParked) continue;
      RebuildJoint(*j);
      // Still waiting for a body to arrive; a parked side brings the joint back when it enters.
      if (!j->constraint) {
        if (HasParkedSide(*j))
          j->waitsForParked = true;
        else
          waiting = true;
      }
    } else {
      PlaceConstraint(*j);  // a side may have turned dynamic or kinematic
    }
  }
  // Rebuilding joints may have flagged the structure again; nothing is left to do for it.
  structureDirty = waiting;
  RefreshLive();
}

void PhysicsWorldImpl::UpdateParking() {
  // Only bodies and joints change what is parked or held: a volume switched on or off (a
  // fist's hit box, a few times a step in a crowd) does not walk every joint again.
  if (!parkingDirty) return;
  parkingDirty = false;
  for (auto& j : joints) j->waitsForParked = false;
  bool anyOut = parkedBodies > 0;
  for (size_t i = 0; !anyOut && i < bodies.size(); ++i) anyOut = !bodies[i]->body->IsSimulated();
  bool changed = false;
  if (anyOut) {
    // A joint from a simulated dynamic body holds the other side in.
    for (auto& b : bodies) b->held = false;
    for (auto& j : joints) {
      if (j->joint->IsBroken()) continue;
      RigidBody* own = j->joint->OwnBody();
      RigidBody* other = j->joint->ConnectedBody();
      BodyBinding* a = own ? BindingOf(*own) : nullptr;
      BodyBinding* b = other ? BindingOf(*other) : nullptr;
      if (!a || !b) continue;
      auto drives = [](const BodyBinding* x) { return x->body->IsSimulated() && !x->body->IsKinematic(); };
      if (drives(a)) b->held = true;
      if (drives(b)) a->held = true;
    }
    for (auto& b : bodies) {
      bool out = !b->body->IsSimulated() && !b->held;
      if (out == b->parked) continue;
      if (out)
        Park(*b);
      else
        Unpark(*b);
      changed = true;
    }
    if (changed)
      for (auto& j : joints)
        if (j->constraint && ((j->a && j->a->parked) || (j->b && j->b->parked))) DropConstraint(*j);
  }
  // Volumes riding on a body whose kind or parking changed are placed again (they read its
  // kind in the pair filter); those on a parked body leave the world with it.
  bool riders = changed;
  for (size_t i = 0; !riders && i < bodies.size(); ++i) riders = bodies[i]->ridersDirty;
  if (!riders) return;
  for (auto& c : colliders) {
    if (!c->owner || c->body) continue;
    if (c->owner->parked) {
      if (c->objectInWorld) {
        dynamics.removeCollisionObject(c->object.get());
        c->objectInWorld = false;
      }
    } else if (c->owner->ridersDirty) {
      c->placeDirty = true;
    }
  }
  for (auto& b : bodies) b->ridersDirty = false;
}

// Asks the components, since j.a and j.b are null while there is no constraint.
bool PhysicsWorldImpl::HasParkedSide(const JointBinding& j) const {
  RigidBody* own = j.joint->OwnBody();
  RigidBody* other = j.joint->ConnectedBody();
  BodyBinding* a = own ? BindingOf(*own) : nullptr;
  BodyBinding* b = other ? BindingOf(*other) : nullptr;
  return (a && a->parked) || (b && b->parked);
}

void PhysicsWorldImpl::Park(BodyBinding& b) {
  RemoveFromWorld(b);
  b.parked = true;
  ++parkedBodies;
  liveDirty = writeOrderDirty = true;
}

void PhysicsWorldImpl::Unpark(BodyBinding& b) {
  b.parked = false;
  --parkedBodies;
  b.dirty = true;
  // What changed while it was out (scale, riders) is looked at again.
  for (ColliderBinding* c : b.colliders)
    if (c->collider->GetNode().LossyScale() != c->bakedScale) c->shapeDirty = c->placeDirty = true;
  b.ridersDirty = true;
  liveDirty = writeOrderDirty = true;
}

// The live lists hold bare pointers, so whatever changes the owning lists or the parking has to
// set liveDirty.
void PhysicsWorldImpl::RefreshLive() {
  if (!liveDirty) return;
  liveDirty = false;
  liveColliders.clear();
  for (auto& c : colliders)
    if (!Parked(*c)) liveColliders.push_back(c.get());
  liveBodies.clear();
  for (auto& b : bodies)
    if (!b->parked) liveBodies.push_back(b.get());
}

void PhysicsWorldImpl::SyncPoses() {
  for (size_t i = 0; i < liveBodies.size(); ++i) {
    PrefetchBody(liveBodies, i);
    BodyBinding& b = *liveBodies[i];
    if (!b.inWorld) continue;
    btRigidBody& rb = *b.rigid;
    const Node& node = b.body->GetNode();
    uint64_t version = node.WorldVersion();
    if (version != b.seenVersion) {
      btTransform nodePose = NodeTransform(node);
      // Where our own write-back left it: nothing to mirror.
      if (!b.wrote || !NearlySame(nodePose, b.writtenPose)) {
        btTransform pose = nodePose * btTransform(btQuaternion::getIdentity(), ToBt(b.comLocal));
        rb.setWorldTransform(pose);
        if (!b.body->IsKinematic()) {
          // Moved by the game: a teleport, not a motion.
          rb.setInterpolationWorldTransform(pose);
          rb.activate(true);
        }
      }
      b.seenVersion = version;
    }
    b.wrote = false;
    b.startTransform = rb.getWorldTransform();
  }
  for (size_t i = 0; i < liveColliders.size(); ++i) {
    PrefetchCollider(liveColliders, i);
    ColliderBinding& c = *liveColliders[i];
    if (!c.objectInWorld) continue;
    const Node& node = c.collider->GetNode();
    if (node.WorldVersion() == c.seenVersion) continue;
    c.object->setWorldTransform(ColliderWorldTransform(*c.collider));
    if (!c.owner) dynamics.updateSingleAabb(c.object.get());
    c.seenVersion = node.WorldVersion();
  }
}

void PhysicsWorldImpl::WriteBack() {
  if (writeOrderDirty) {
    writeOrder.clear();
    for (auto& b : bodies)
      if (!b->parked && !b->body->IsKinematic()) writeOrder.push_back(b.get());
    std::sort(writeOrder.begin(), writeOrder.end(), [](const BodyBinding* x, const BodyBinding* y) {
      return x->depth != y->depth ? x->depth < y->depth : x->id < y->id;
    });
    writeOrderDirty = false;
  }
  // These nodes move because we move them: the next step sees them at the pose written here
  // and mirrors nothing back. Kinematic and resting bodies carried along by a parent we wrote
  // do follow their nodes next step.
  for (size_t i = 0; i < writeOrder.size(); ++i) {
    PrefetchBody(writeOrder, i);
    BodyBinding* b = writeOrder[i];
    if (!Writes(*b)) continue;
    btTransform pose = b->rigid->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b->comLocal));
    b->body->GetNode().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    b->wrote = true;
    b->writtenPose = pose;
  }
}

}  // namespace eng
