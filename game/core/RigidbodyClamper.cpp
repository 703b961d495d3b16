/*
 * Scales a body's velocity or spin back to its limits in each physics step. The limits are applied
 * in list order, and a missing or kinematic body is left alone.
 */
#include "game/core/RigidbodyClamper.h"

#include <glm/geometric.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"

namespace game {

ENG_COMPONENT(RigidbodyClamper);

namespace {
// Shortened to `limit` when longer; a negative limit is taken as 0.
bool Clamp(glm::vec3& v, float limit) {
  if (limit < 0.0f) limit = 0.0f;
  float length = glm::length(v);
  if (length <= limit) return false;
  // With a limit of 2.5, (3, 4, 0) has length 5 and becomes (1.5, 2, 0). A NaN length passes the
  // test above and ends as zero.
  v = length > 0.0f ? v * (limit / length) : glm::vec3(0.0f);
  return true;
}
}  // namespace

void RigidbodyClamper::Describe(eng::Fields& f) {
  f("_clampInfos", _clampInfos);
  f("_rigidbody", _rigidbody);
}

void RigidbodyClamper::SetContent(eng::RigidBody* body, std::vector<ClampInfo> infos) {
  _rigidbody = body;
  _clampInfos = std::move(infos);
}

void RigidbodyClamper::OnCreated() {
  if (!_rigidbody) _rigidbody = GetNode().GetComponent<eng::RigidBody>();
}

void RigidbodyClamper::OnPhysicsStep() {
  eng::RigidBody* body = _rigidbody.Get();
  if (!body || body->IsKinematic()) return;
  for (const ClampInfo& info : _clampInfos) {
    if (info.Type == ClampType::Velocity) {
      glm::vec3 v = body->Velocity();
      if (Clamp(v, info.Limit)) body->SetVelocity(v);
    } else {
      glm::vec3 w = body->AngularVelocity();
      if (Clamp(w, info.Limit)) body->SetAngularVelocity(w);
    }
  }
}

}  // namespace game
