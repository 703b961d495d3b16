#pragma once
// The physics world of a scene: `scene.GetOrAddSystem<PhysicsWorld>()`. Colliders, bodies
// and joints register themselves when they are enabled. Each fixed step it
//   1 brings in what changed (new or switched-off colliders, bodies, joints, layers),
//   2 moves static colliders and kinematic bodies to their nodes (Node::WorldVersion),
//   3 advances Bullet by exactly that one step (no substeps of its own),
//   4 moves the nodes of dynamic bodies, parents before children,
//   5 dispatches the step's contact hooks and broken joints.
// Contacts are tracked per collider pair in creation order, so a run is repeatable. Hooks
// run after the step from a list collected first; a hook may destroy or deactivate nodes and
// switch colliders off: events of colliders that left the world are dropped.
//
// A fast body (moving more than half its size in a step) is also swept along its path
// against trigger volumes, so a volume it enters and leaves within one step still reports
// its begin and its end.
//
// Queries see the poses of the last step (plus colliders added since). Bullet stays behind
// PhysicsWorldImpl.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsLayers.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Collider;
class Joint;
class Node;
class RigidBody;
struct PhysicsWorldImpl;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, facing the ray's origin
  float distance = 0.0f;   // from the origin along the ray
  Collider* collider = nullptr;
  RigidBody* body = nullptr;  // the collider's body, or nullptr when static
  Node* node = nullptr;       // the collider's node
};

// Counts for the developer overlay and the tests.
struct PhysicsStats {
  size_t bodies = 0;
  size_t parkedBodies = 0;  // registered but kept out of Bullet (not simulated, nothing holds them)
  size_t colliders = 0;
  size_t joints = 0;
  size_t touchingPairs = 0;  // collider pairs in contact after the last step
  size_t touchingVolumes = 0;  // of those, pairs with a trigger volume on one side
  size_t worldObjects = 0;   // collision objects in Bullet's world (bodies and standalone shapes)
  size_t candidatePairs = 0; // broadphase pairs whose boxes overlap
  size_t measuredVolumePairs = 0;  // of those, sphere volumes against capsules, measured without Bullet
  size_t manifolds = 0;      // narrowphase contact records
  size_t manifoldCapacity = 0;  // records the pools hold before they grow again
  uint64_t steps = 0;
};

class PhysicsWorld : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // Units per second squared; (0, -9.81, 0) by default.
  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // The layer table in use (the project's).
  const PhysicsLayers& Layers() const { return PhysicsLayers::Project(); }

  // The closest hit within maxDistance along the direction (need not be unit) against
  // colliders whose layer is in the mask. Triggers count only when asked. A zero direction
  // or a distance at or below 0 finds nothing.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance, uint32_t layerMask = AllLayers,
                                    bool includeTriggers = false);

  // Colliders whose shape touches the sphere, in creation order; `out` is cleared first.
  void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                     uint32_t layerMask = AllLayers, bool includeTriggers = true);

  // While a contact hook runs, the collider of the side being told (the hook's argument is
  // the other side); nullptr outside the hooks. Overlap hooks name only the other collider.
  Collider* ContactSelf() const;

  PhysicsStats Stats() const;
  // Steps taken so far (Stats().steps without gathering the rest).
  uint64_t StepCount() const;

  void OnPhysicsAdvance(Scene& scene, float step) override;
  // Before other systems of the physics phase.
  int Order() const override { return -100; }

  // Registration, called by the components (not by game code).
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void BodyChanged(RigidBody& body);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void JointChanged(Joint& joint);

 private:
  friend class Joint;  // reads the step length for its break threshold
  std::unique_ptr<PhysicsWorldImpl> _impl;
};

}  // namespace eng
