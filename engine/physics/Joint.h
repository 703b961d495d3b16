#pragma once
// The base of the joint components. A joint sits on a node with a RigidBody and ties that
// body to a connected body (or, with none, to its place in the world). It holds the two
// bodies as they were when it was made; the anchor is a point in its own node's local space.
// A joint whose constraint needs more than its break force comes apart at that step and
// stays broken (OnBroken is raised after the step's contacts). Must not know Bullet.
#include <limits>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace eng {

class PhysicsWorld;
class RigidBody;
struct JointBinding;

enum class JointKind { Fixed, Hinge, ConeTwist };

class Joint : public Component {
 public:
  ~Joint() override;

  JointKind Kind() const { return _kind; }

  // The body on this joint's node; nullptr when the node has none (the joint does nothing).
  RigidBody* OwnBody() const;
  // nullptr: tied to the world.
  RigidBody* ConnectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(RigidBody* body);

  // Newtons; infinite by default. 0 breaks the joint at the next step.
  float BreakForce() const { return _breakForce; }
  void SetBreakForce(float newtons);

  // Whether the two bodies still collide with each other, usually false.
  bool EnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);

  // Point of the joint in the own node's local space.
  const glm::vec3& Anchor() const { return _anchor; }
  void SetAnchor(const glm::vec3& anchor);

  bool IsBroken() const { return _broken; }
  Event<Joint&> OnBroken;

  // Content: _connectedBody, _breakForce (absent: infinite), _enableCollision, _anchor.
  void Describe(Fields& f) override;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 protected:
  explicit Joint(JointKind kind) : _kind(kind) {}
  // A limit or axis changed: the world remakes the constraint before the next step.
  void Changed();
  // Takes `axis`, normalized, into `into` and remakes the constraint; a zero axis is refused
  // with an error.
  void SetAxis(const char* jointType, glm::vec3& into, const glm::vec3& axis);
  // Describes an axis field; a zero axis loaded from content becomes +X with an error.
  static void DescribeAxis(Fields& f, const char* name, glm::vec3& axis);

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;

  JointKind _kind;
  Ref<RigidBody> _connectedBody;
  float _breakForce = std::numeric_limits<float>::infinity();
  bool _enableCollision = false;
  glm::vec3 _anchor{0.0f};
  bool _broken = false;

  PhysicsWorld* _world = nullptr;
  JointBinding* _binding = nullptr;  // owned by the world
};

}  // namespace eng
