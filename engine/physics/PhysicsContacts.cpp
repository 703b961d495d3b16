// The contact half of the physics world: which collider pairs touch after a step, which
// volumes a fast body passed through within it, and delivering begin, stay and end hooks.
#include <algorithm>
#include <bit>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Solid shapes closer than this count as touching: Bullet keeps resting contacts a hair apart.
constexpr float HitSlop = 0.01f;

// Orders the two colliders by id, so a pair has one key whichever way round it was found. The
// normal must come in pointing toward x and leaves pointing from b toward a: with x id 7 and y id
// 3, a becomes y and the normal is negated.
ContactPair MakePair(ColliderBinding* x, ColliderBinding* y, const glm::vec3& point, const glm::vec3& normalTowardX) {
  ContactPair p;
  p.trigger = x->isTrigger || y->isTrigger;
  p.point = point;
  if (x->id < y->id) {
    p.a = x, p.b = y, p.normal = normalTowardX;
  } else {
    p.a = y, p.b = x, p.normal = -normalTowardX;
  }
  p.idA = p.a->id;
  p.idB = p.b->id;
  return p;
}

// Sorts by the ids and keeps the first collected of each pair. The ids and places are
// sorted, not the pairs: a crowd's step has thousands, and moving whole pairs was most of it.
void SortUnique(std::vector<ContactPair>& pairs, std::vector<PairPlace>& places, std::vector<ContactPair>& scratch) {
  // Sized by the larger list it sorts, with room: resizing from the small one to a new peak
  // would otherwise fit exactly, and allocate again at every next peak.
  if (places.capacity() < pairs.size()) places.reserve(2 * pairs.size());
  places.resize(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) places[i] = {pairs[i].idA, pairs[i].idB, static_cast<uint32_t>(i)};
  std::sort(places.begin(), places.end(), [](const PairPlace& x, const PairPlace& y) {
    if (x.idA != y.idA) return x.idA < y.idA;
    if (x.idB != y.idB) return x.idB < y.idB;
    return x.index < y.index;
  });
  scratch.clear();
  for (size_t i = 0; i < places.size(); ++i)
    if (i == 0 || places[i].idA != places[i - 1].idA || places[i].idB != places[i - 1].idB)
      scratch.push_back(pairs[places[i].index]);
  pairs.assign(scratch.begin(), scratch.end());  // not a swap: each list keeps its own storage
}

// The order that puts the volume overlaps in id order: last step's while the same pairs
// come in the same order.
void OrderVolumes(const std::vector<ContactPair>& pairs, std::vector<PairPlace>& keys, std::vector<uint32_t>& order) {
  bool same = keys.size() == pairs.size();
  for (size_t i = 0; same && i < pairs.size(); ++i) same = keys[i].idA == pairs[i].idA && keys[i].idB == pairs[i].idB;
  if (same) return;
  if (keys.capacity() < pairs.size()) keys.reserve(2 * pairs.size());
  if (order.capacity() < pairs.size()) order.reserve(2 * pairs.size());
  keys.resize(pairs.size());
  order.resize(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    keys[i] = {pairs[i].idA, pairs[i].idB, static_cast<uint32_t>(i)};
    order[i] = static_cast<uint32_t>(i);
  }
  std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
    const PairPlace& a = keys[x];
    const PairPlace& b = keys[y];
    if (a.idA != b.idA) return a.idA < b.idA;
    if (a.idB != b.idB) return a.idB < b.idB;
    return x < y;
  });
}

// Merges the volume overlaps (in `order`) into the sorted solid contacts in place, from the
// back, so each pair is copied once; of a pair found twice the solid one, or the first found,
// is kept.
void MergeVolumes(std::vector<ContactPair>& sorted, const std::vector<ContactPair>& volumes,
                  const std::vector<uint32_t>& order) {
  size_t solids = sorted.size();
  // With room: growing past the capacity would fit exactly, and allocate at every new peak.
  if (sorted.capacity() < solids + volumes.size()) sorted.reserve(2 * (solids + volumes.size()));
  sorted.resize(solids + volumes.size());
  size_t i = solids, j = order.size(), out = sorted.size();
  while (j > 0) {
    const ContactPair& v = volumes[order[j - 1]];
    // Of equal keys the volume is written first from the back, so the solid ends up before it.
    if (i > 0 && v < sorted[i - 1])
      sorted[--out] = sorted[--i];
    else
      sorted[--out] = v, --j;
  }
  sorted.erase(std::unique(sorted.begin(), sorted.end(),
                           [](const ContactPair& x, const ContactPair& y) { return x.SameKey(y); }),
               sorted.end());
}

// Binary search, so the list must already have been through SortUnique. lower_bound may land on
// the next larger key, which is why the key is compared again.
bool Holds(const std::vector<ContactPair>& sorted, const ContactPair& p) {
  auto it = std::lower_bound(sorted.begin(), sorted.end(), p);
  return it != sorted.end() && it->SameKey(p);
}

// Everything a moving shape meets along its path this step.
struct PathSweep : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorldImpl& impl;
  ColliderBinding* mover;
  std::vector<ContactPair>& out;

  PathSweep(const PhysicsWorldImpl& i, ColliderBinding* m, std::vector<ContactPair>& o) : impl(i), mover(m), out(o) {
    const PhysicsLayers& layers = PhysicsLayers::Project();
    // One bit per layer, so the layer must lie in 0 to 31.
    m_collisionFilterGroup = static_cast<int>(1u << m->layer);
    m_collisionFilterMask = static_cast<int>(layers.CollisionMask(m->layer));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    // Shape info is absent when the hit object is a single convex shape. Resolve then gets -1,
    // which it accepts for standalone colliders and one-shape bodies.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderBinding* other = impl.Resolve(r.m_hitCollisionObject, child);
    // Shapes moving with the same body don't meet each other. The null check on owner matters:
    // without it, two colliders with no body would count as siblings.
    if (!other || other == mover || (mover->owner && other->owner == mover->owner)) return 1;
    // Solid against solid is Bullet's own continuous detection; only volumes are reported here.
    if (!mover->isTrigger && !other->isTrigger) return 1;
    if (!PhysicsLayers::Project().Collides(mover->layer, other->layer)) return 1;
    out.push_back(MakePair(mover, other, ToGlm(r.m_hitPointLocal), ToGlm(r.m_hitNormalLocal)));
    return 1;  // keep going: every volume on the way counts
  }
};

// Whether a shape at a pose overlaps one collider.
struct TouchTest : btCollisionWorld::ContactResultCallback {
  const PhysicsWorldImpl& impl;
  const btCollisionObject* probe;
  const ColliderBinding* target;
  bool touching = false;
  TouchTest(const PhysicsWorldImpl& i, const btCollisionObject* p, const ColliderBinding* t)
      : impl(i), probe(p), target(t) {}
  // Bullet may hand over the two objects in either order, so the probe is found first and the
  // child index is taken from the other side. The flag is only ever raised, so each test needs a
  // fresh instance.
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    if (cp.getDistance() <= 0.0f && impl.Resolve(other, probeFirst ? index1 : index0) == target) touching = true;
    return 0;
  }
};

// The node of the body a collider moves with, when that is not the collider's own node.
Node* BodyNodeBeyond(const Collider& c) {
  RigidBody* body = c.AttachedBody();
  Node* n = body ? &body->GetNode() : nullptr;
  // Null when both share a node, so Deliver's second pass doesn't call the same components twice.
  return n == &c.GetNode() ? nullptr : n;
}

// Whether any component that would hear of the collider's overlap stays takes them.
// The nodes are held by the bindings: a crowd asks this of two thousand pairs a step.
bool HearsStays(const ColliderBinding& c) {
  if (c.node->ComponentHooks() & HookOverlapStay) return true;
  const Node* beyond = c.owner ? c.owner->node : nullptr;
  return beyond && beyond != c.node && (beyond->ComponentHooks() & HookOverlapStay);
}

}  // namespace

// Turns a Bullet object and child index into the collider behind it. The tag decides how the user
// pointer is cast. For a compound, the index is a position in the body's colliders, so child
// shapes and that list must keep the same order: child 1 of three gives colliders[1], while -1
// gives null. Callers treat null as a contact to skip.
ColliderBinding* PhysicsWorldImpl::Resolve(const btCollisionObject* object, int childIndex) const {
  switch (object->getUserIndex()) {
    case TagCollider: return static_cast<ColliderBinding*>(object->getUserPointer());
    case TagBody: {
      auto* b = static_cast<BodyBinding*>(object->getUserPointer());
      if (b->colliders.empty()) return nullptr;
      if (!b->compound || b->colliders.size() == 1) return b->colliders[0];
      if (childIndex < 0 || childIndex >= static_cast<int>(b->colliders.size())) return nullptr;
      return b->colliders[static_cast<size_t>(childIndex)];
    }
    default: return nullptr;
  }
}

void PhysicsWorldImpl::CollectContacts() {
  current.clear();
  // The sort's scratch keeps room for all of last step's pairs, volumes included, as when it
  // sorted them all: a fight's solid contacts climb to new peaks inside it, not past it.
  if (pairScratch.capacity() < previous.size()) pairScratch.reserve(2 * previous.size());
  if (pairPlaces.capacity() < previous.size()) pairPlaces.reserve(2 * previous.size());
  const PhysicsLayers& layers = PhysicsLayers::Project();
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    size_t first = current.size();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      ColliderBinding* c0 = Resolve(o0, pt.m_index0);
      ColliderBinding* c1 = Resolve(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool trigger = c0->isTrigger || c1->isTrigger;
      if (pt.getDistance() > (trigger ? 0.0f : HitSlop)) continue;
      // A body's shapes share one broadphase entry; the matrix is checked per shape here.
      if (!layers.Collides(c0->layer, c1->layer)) continue;
      glm::vec3 point = ToGlm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
      // Bullet's normal points from body 1 toward body 0.
      ContactPair pair = MakePair(c0, c1, point, ToGlm(pt.m_normalWorldOnB));
      // A record's points mostly name one pair: only its first goes on to the sort, which
      // keeps the first found anyway.
      if (first < current.size() && current.back().SameKey(pair)) continue;
      current.push_back(pair);
    }
  }
  SortUnique(current, pairPlaces, pairScratch);
  // The measured volumes are most of a crowd's pairs: sorted apart, then merged in.
  volumePairs.clear();
  for (const ContactDispatcher::VolumeOverlap& o : dispatcher.VolumeOverlaps()) {
    ColliderBinding* volume = Resolve(o.volume, -1);
    ColliderBinding* body = Resolve(o.body, -1);
    if (!volume || !body || !layers.Collides(volume->layer, body->layer)) continue;
    volumePairs.push_back(MakePair(volume, body, ToGlm(o.point), ToGlm(o.normal)));
  }
  if (volumePairs.empty()) return;
  OrderVolumes(volumePairs, volumeKeys, volumeOrder);
  MergeVolumes(current, volumePairs, volumeOrder);
}

void PhysicsWorldImpl::SweepFastMovers() {
  swept.clear();
  auto passedThrough = [&](ColliderBinding* mover, const btTransform& from, const btTransform& to) {
    if (!mover->shape || !mover->shape->isConvex()) return;
    size_t first = swept.size();
    PathSweep sweep(*this, mover, swept);
    dynamics.convexSweepTest(static_cast<btConvexShape*>(mover->shape.get()), from, to, sweep);
    // Keep only volumes touched on the way but neither at the start (this step's contacts)
    // nor at the end (the next step will see those).
    queryObject.setCollisionShape(mover->shape.get());
    queryObject.setWorldTransform(to);
    size_t kept = first;
    for (size_t i = first; i < swept.size(); ++i) {
      ContactPair p = swept[i];
      if (Holds(current, p) || Holds(previous, p)) continue;
      ColliderBinding* other = p.a == mover ? p.b : p.a;
      btCollisionObject* otherObject = other->object && other->objectInWorld ? other->object.get()
                                       : other->body && other->body->inWorld ? other->body->rigid.get()
                                                                            : nullptr;
      if (!otherObject) continue;
      TouchTest touch(*this, &queryObject, other);
      dynamics.contactPairTest(&queryObject, otherObject, touch);
      if (touch.touching) continue;
      swept[kept++] = p;
    }
    swept.resize(kept);
  };

  for (BodyBinding* bp : liveBodies) {
    BodyBinding& b = *bp;
    if (!b.inWorld || b.body->IsKinematic() || b.ccdSize <= 0.0f) continue;
    const btTransform& end = b.rigid->getWorldTransform();
    btScalar limit = 0.5f * b.ccdSize;
    if ((end.getOrigin() - b.startTransform.getOrigin()).length2() <= limit * limit) continue;
    btTransform fromCom(btQuaternion::getIdentity(), -ToBt(b.comLocal));
    for (ColliderBinding* c : b.colliders)
      passedThrough(c, b.startTransform * fromCom * c->childTransform, end * fromCom * c->childTransform);
  }
  // Volumes riding on fast dynamic bodies (a thrown weapon's pick-up volume).
  for (ColliderBinding* cp : liveColliders) {
    ColliderBinding& c = *cp;
    if (!c.objectInWorld || !c.isTrigger || !c.owner || !c.owner->inWorld || c.owner->body->IsKinematic()) continue;
    btTransform to = ColliderWorldTransform(*c.collider);
    btScalar limit = 0.5f * c.minSize;
    if ((to.getOrigin() - c.object->getWorldTransform().getOrigin()).length2() <= limit * limit) continue;
    passedThrough(&c, c.object->getWorldTransform(), to);
  }
  SortUnique(swept, pairPlaces, pairScratch);
}

void PhysicsWorldImpl::BuildEvents() {
  events.clear();
  auto push = [&](ContactEventKind kind, const ContactPair& p) {
    events.push_back(ContactEvent{kind, p.a->collider, p.b->collider, p.idA, p.idB, p.point, p.normal});
  };
  size_t i = 0, j = 0;
  while (i < previous.size() || j < current.size()) {
    if (j >= current.size() || (i < previous.size() && previous[i] < current[j])) {
      const ContactPair& p = previous[i++];
      push(p.trigger ? ContactEventKind::OverlapEnd : ContactEventKind::HitEnd, p);
    } else if (i >= previous.size() || current[j] < previous[i]) {
      const ContactPair& p = current[j++];
      push(p.trigger ? ContactEventKind::OverlapBegin : ContactEventKind::HitBegin, p);
    } else {
      const ContactPair& p = current[j++];
      ++i;
      // A crowd stands in volumes by the thousand; stays no one can hear are not queued.
      if (p.trigger && (HearsStays(*p.a) || HearsStays(*p.b))) push(ContactEventKind::OverlapStay, p);
    }
  }
  for (const ContactPair& p : swept) {
    push(ContactEventKind::OverlapBegin, p);
    push(ContactEventKind::OverlapEnd, p);
  }
  std::swap(previous, current);
}

Collider* PhysicsWorldImpl::Live(Collider* collider, uint64_t id, uint64_t removalsAtBuild) const {
  if (removals == removalsAtBuild) return collider;
  // Something left the world during dispatch (and may be gone): only a registered id counts.
  auto it = std::lower_bound(colliders.begin(), colliders.end(), id,
                             [](const std::unique_ptr<ColliderBinding>& c, uint64_t key) { return c->id < key; });
  return it != colliders.end() && (*it)->id == id ? (*it)->collider : nullptr;
}

void PhysicsWorldImpl::Deliver(const ContactEvent& ev, bool toA, uint64_t removalsAtBuild) {
  const uint32_t hook = ev.kind == ContactEventKind::OverlapStay ? HookOverlapStay : HookContact;
  const glm::vec3 normal = toA ? ev.normal : -ev.normal;
  for (int target = 0; target < 2; ++target) {
    for (size_t i = 0;; ++i) {
      // Looked at again before each call: the previous hook may have switched either side off.
      Collider* self = toA ? Live(ev.a, ev.idA, removalsAtBuild) : Live(ev.b, ev.idB, removalsAtBuild);
      Collider* other = toA ? Live(ev.b, ev.idB, removalsAtBuild) : Live(ev.a, ev.idA, removalsAtBuild);
      if (!self || !other) return;
      Node* node = target == 0 ? &self->GetNode() : BodyNodeBeyond(*self);
      if (!node || !(node->ComponentHooks() & hook)) break;
      // Components that do not hear it are passed over without being read (a crowd member's
      // node has over a dozen, and one hears its zones).
      size_t count = node->ComponentCount();
      if (i < Node::MaskedComponents) {
        uint32_t hearers = hook == HookOverlapStay ? node->StayHearers() : node->ContactHearers();
        hearers &= ~((1u << i) - 1u);
        if (hearers)
          i = static_cast<size_t>(std::countr_zero(hearers));
        else
          i = std::max(i, Node::MaskedComponents);
      }
      while (i < count && !(node->ComponentHooksAt(i) & hook)) ++i;
      if (i >= count) break;
      Component* component = node->ComponentAt(i);
      if (!component->IsActiveAndEnabled()) continue;
      contactSelf = self;
      switch (ev.kind) {
        case ContactEventKind::OverlapBegin: component->OnOverlapBegin(*other); break;
        case ContactEventKind::OverlapStay: component->OnOverlapStay(*other); break;
        case ContactEventKind::OverlapEnd: component->OnOverlapEnd(*other); break;
        case ContactEventKind::HitBegin:
        case ContactEventKind::HitEnd: {
          Hit hit;
          hit.collider = other;
          hit.body = other->AttachedBody();
          hit.node = &other->GetNode();
          hit.self = self;
          hit.point = ev.point;
          hit.normal = normal;
          if (ev.kind == ContactEventKind::HitBegin)
            component->OnHitBegin(hit);
          else
            component->OnHitEnd(hit);
          break;
        }
      }
      contactSelf = nullptr;
    }
  }
}

void PhysicsWorldImpl::Dispatch() {
  dispatching = true;
  const uint64_t removalsAtBuild = removals;
  for (size_t k = 0; k < events.size(); ++k) {
    Deliver(events[k], true, removalsAtBuild);
    Deliver(events[k], false, removalsAtBuild);
  }
  for (size_t k = 0; k < broken.size(); ++k)
    if (Joint* joint = broken[k].Get()) joint->OnBroken.Raise(*joint);
  broken.clear();
  dispatching = false;
}

}  // namespace eng
