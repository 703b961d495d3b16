/*
 * Puts a takable object into the hand and lets it go again. Taking moves the object under the
 * hand's node and joins the two bodies; throwing undoes both and hands the object to the caller.
 * The former parent is remembered between the two calls, and the spent joint stays until the next
 * take removes it.
 */
#include "game/characters/AutoTakeComponent.h"
#include "engine/content/TypeRegistry.h"

#include <limits>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/characters/TakableObstacle.h"
#include "game/services/HapticManager.h"
#include "game/services/HapticSettings.h"

namespace game {

ENG_COMPONENT(AutoTakeComponent);

void AutoTakeComponent::Describe(eng::Fields& f) {
  f("_takePoint", _takePoint);
  f("_defaultTakableObstacle", _defaultTakableObstacle);
}

void AutoTakeComponent::SetDefaultTakableObstacle(eng::Template* templ) { _defaultTakableObstacle = templ; }

bool AutoTakeComponent::TryTake(TakableObstacle* obstacle) {
  if (_isTaking || !obstacle || !obstacle->CanTake()) return false;
  _takableObstacle = obstacle;
  _isTaking = true;
  obstacle->Activate();
  if (eng::Node* point = _takePoint.Get()) obstacle->ApplyNewTakePoint(*point);
  // Must be read before SetParent replaces it; the throw returns the object there.
  _defaultObstacleParent = obstacle->GetNode().Parent();
  obstacle->GetNode().SetParent(&GetNode(), true);

  // A joint broken by an earlier throw has done its work.
  if (eng::FixedJoint* old = _fixedJoint.Get()) GetScene().Destroy(old);
  // Only a warning: the take goes on and still counts as holding.
  if (!GetNode().GetComponent<eng::RigidBody>())
    eng::Log::Warning("AutoTakeComponent on '" + GetNode().Path() +
                      "': the hand has no rigid body, so the held object is not joined to it");
  auto* joint = GetNode().AddComponent<eng::FixedJoint>();
  joint->SetBreakForce(std::numeric_limits<float>::infinity());
  joint->SetConnectedBody(obstacle->Rigidbody());
  _fixedJoint = joint;

  HapticManager::Instance().Impact(HapticSettings::Instance().WeaponFeedBack());
  return true;
}

bool AutoTakeComponent::TryThrowObstacle(TakableObstacle*& obstacle) {
  // Cleared first so the caller gets null on failure.
  obstacle = nullptr;
  TakableObstacle* held = _takableObstacle.Get();
  // A held object that no longer exists also ends here, and resetting the flag frees the hand for
  // another take.
  if (!_isTaking || !held) {
    _isTaking = false;
    return false;
  }
  _isTaking = false;
  // With no force left to withstand, the joint gives way.
  if (eng::FixedJoint* joint = _fixedJoint.Get()) joint->SetBreakForce(0.0f);
  held->Deactivate();
  eng::Node& node = held->GetNode();
  node.SetParent(_defaultObstacleParent.Get(), true);
  node.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  _takableObstacle.Reset();
  obstacle = held;
  return true;
}

}  // namespace game
