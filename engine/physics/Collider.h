#pragma once
// The base of every collider component: a shape placed on its node (offset by a centre in
// the node's local space, scaled by the node's scale), solid or a trigger volume, with a
// surface friction and bounciness. The shape's layer is its node's layer.
//
// A solid collider on a node with a RigidBody, or on a child of one, moves with that body;
// any other collider is static and follows its node when the node moves. Trigger volumes
// never push anything: they report OnOverlapBegin/Stay/End. Solid contacts report
// OnHitBegin/End. Both go to the components of the collider's node and of its body's node.
// Switching a collider off (or deactivating its node) takes it out of the world at once and
// ends its contacts without an end call.
//
// Owned by its node; the PhysicsWorld holds the Bullet side (ColliderBinding). Must not
// know Bullet.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

namespace eng {

class Node;
class PhysicsWorld;
class RigidBody;
struct ColliderBinding;

enum class ColliderKind { Box, Sphere, Capsule, Mesh };

// Principal axes, for a capsule's direction.
enum class Axis { X = 0, Y = 1, Z = 2 };

// A solid contact as one side sees it.
struct Hit {
  Collider* collider = nullptr;  // the other collider
  RigidBody* body = nullptr;     // its body; nullptr when it is static
  Node* node = nullptr;          // its node
  Collider* self = nullptr;      // the collider of this side that was touched
  glm::vec3 point{0.0f};         // world contact point
  glm::vec3 normal{0.0f};        // unit, pointing from the other collider toward this side
};

class Collider : public Component {
 public:
  ~Collider() override;

  ColliderKind Kind() const { return _kind; }

  // Offset of the shape in the node's local space (scaled with the node), usually 0.
  const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& center);

  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);

  // Coulomb friction, usually 0.5 (0 for characters that slide along walls).
  float Friction() const { return _friction; }
  void SetFriction(float friction);
  // Restitution 0..1, usually 0.
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);

  // The body this collider moves with (nearest enabled RigidBody on its node or above it),
  // or nullptr for a static collider.
  RigidBody* AttachedBody() const;
  // True while the collider takes part in the world (enabled, node active).
  bool InWorld() const { return _binding != nullptr; }
  // How many times the world ended this collider's contacts without end calls (switched
  // off, destroyed, turned between trigger and solid). Whoever keeps overlaps without
  // hearing stays compares it with the count seen at the begin.
  uint32_t ContactDrops() const { return _contactDrops; }

  // Axis-aligned world box around the shape at the node's current pose.
  virtual Bounds WorldBounds() const = 0;
  // True when the world point lies inside or on the shape (a triangle mesh has no inside).
  virtual bool ContainsPoint(const glm::vec3& worldPoint) const = 0;
  // World units from the point to the shape at the node's current pose, 0 inside. Works
  // whether or not the collider is in the world (a parked bone answers from its animated
  // pose). Shapes without their own answer measure to their WorldBounds.
  virtual float DistanceTo(const glm::vec3& worldPoint) const;

  // Content: _center, _isTrigger, _friction, _bounciness.
  void Describe(Fields& f) override;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 protected:
  explicit Collider(ColliderKind kind) : _kind(kind) {}
  // The shape's dimensions changed: the world rebuilds it before the next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;

  ColliderKind _kind;
  glm::vec3 _center{0.0f};
  bool _isTrigger = false;
  float _friction = 0.5f;
  float _bounciness = 0.0f;

  uint32_t _contactDrops = 0;
  PhysicsWorld* _world = nullptr;       // set while in the world
  ColliderBinding* _binding = nullptr;  // owned by the world
};

}  // namespace eng
