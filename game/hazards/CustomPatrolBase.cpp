/*
 * Leads a mover round a list of waypoints with a pause at each. OnFirstFrame builds the route and
 * sends the mover to the first waypoint; arrival comes back through the target's callback or, for
 * FacingOnly, from a check in OnFrame. Both end in FinishTarget, which takes the target from the
 * mover, waits, and calls GoToNextTarget. SwitchActivity suspends this while something else steers
 * the same mover, and the wait runs on meanwhile.
 */
#include "game/hazards/CustomPatrolBase.h"
#include "engine/content/TypeRegistry.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/characters/MoveControllerBase.h"
#include "game/core/ListUtills.h"

namespace game {

ENG_COMPONENT(CustomPatrolBase);

CustomPatrolBase::~CustomPatrolBase() = default;

void CustomPatrolBase::Describe(eng::Fields& f) {
  f("_type", _type);
  f("_moveController", _moveController);
  f("_waitDelay", _waitDelay);
  f("_patrolTargets", _patrolTargets);
  f("_patrolTargetsRoot", _patrolTargetsRoot);
  f("_patrolPoints", _patrolPoints);
  f("_patrolPointsReach", _patrolPointsReach);
}

void CustomPatrolBase::SetMoveController(MoveControllerBase* mover) { _moveController = mover; }
void CustomPatrolBase::SetPatrolTargetsRoot(eng::Node* root) { _patrolTargetsRoot = root; }

eng::Node* CustomPatrolBase::RootTransform() const { return &GetNode(); }

// Gives null before the first step, when the index is still -1, and for an empty route.
std::shared_ptr<MoveTargetInfo> CustomPatrolBase::CurrentTarget() const {
  if (_currentPathIndex < 0 || _currentPathIndex >= static_cast<int>(_targets.size())) return nullptr;
  return _targets[static_cast<size_t>(_currentPathIndex)];
}

void CustomPatrolBase::Dispose() {
  SetEnabled(false);
  _waitRoutine.Cancel();
  _stopMovingRoutine.Cancel();
}

void CustomPatrolBase::OnDestroyed() {
  _waitRoutine.Cancel();
  _stopMovingRoutine.Cancel();
}

void CustomPatrolBase::OnFirstFrame() {
  if (_type == CustomEnemyPatrolType::None) return;
  if (!_moveController) {
    eng::Log::Error("Patrol on '" + GetNode().Path() + "': _moveController is not set; it stands still");
    return;
  }
  // The order matters: points must become waypoints, and the waypoints must be clear of the body,
  // before the route is copied from them.
  MakePointWaypoints();
  KeepWaypointsOutOfTheBody();
  // GoToNextTarget adds one before it picks, so -1 makes the route begin at index 0.
  _currentPathIndex = -1;
  BuildRoute();
  _started = true;
  GoToNextTarget();
}

// Turns the points, given in the body's local space, into nodes placed by where the body stands
// now. They are appended to _patrolTargets, so two authored targets and two points give four
// waypoints, authored ones first.
void CustomPatrolBase::MakePointWaypoints() {
  if (_patrolPoints.empty()) return;
  eng::Node* body = RootTransform();
  if (!body) return;
  eng::Node* root = _patrolTargetsRoot.Get();
  if (!root) {
    // The new root sits beside the body, under the same parent, so walking does not carry the
    // waypoints along.
    root = GetScene().CreateNode(GetNode().Name() + " Waypoints", body->Parent());
    root->SetPositionAndRotation(body->Position(), body->Rotation());
    _patrolTargetsRoot = root;
  }
  for (size_t i = 0; i < _patrolPoints.size(); ++i) {
    eng::Node* point = GetScene().CreateNode("Waypoint" + std::to_string(i + 1), root);
    point->SetPosition(body->TransformPoint(_patrolPoints[i]));
    MoveTargetInfo waypoint;
    waypoint.Target = point;
    waypoint.MinDistanceToTarget = _patrolPointsReach;
    _patrolTargets.push_back(std::move(waypoint));
  }
}

void CustomPatrolBase::KeepWaypointsOutOfTheBody() {
  eng::Node* root = _patrolTargetsRoot.Get();
  eng::Node* body = RootTransform();
  if (!root || !body) return;
  // Waypoints authored under the walking body would walk with it and never be reached.
  if (root == body || root->IsChildOf(body)) {
    if (root == body) {
      eng::Log::Error("Patrol on '" + GetNode().Path() + "': _patrolTargetsRoot is the walking body itself");
      return;
    }
    root->SetParent(body->Parent(), true);
  }
}

void CustomPatrolBase::BuildRoute() {
  _targets.clear();
  std::vector<std::shared_ptr<MoveTargetInfo>> waypoints;
  waypoints.reserve(_patrolTargets.size());
  // The route works on copies, so the flags and callbacks set during the patrol stay out of the
  // authored records.
  for (const MoveTargetInfo& record : _patrolTargets) waypoints.push_back(std::make_shared<MoveTargetInfo>(record));

  if (_type != CustomEnemyPatrolType::Rewind) {
    _targets = std::move(waypoints);
    return;
  }
  if (waypoints.empty()) {
    eng::Log::Error("Patrol on '" + GetNode().Path() + "': a Rewind patrol has no waypoints; it stands still");
    return;
  }
  // A, B, C, D gives A, B, C, D, C, B, walked round and round.
  _targets.push_back(waypoints[0]);
  size_t last = waypoints.size() - 1;
  // Each waypoint goes in at index i, in the middle of the list, twice unless it is the last. For
  // A to D the list grows from A to A B B, then A B C C B, then A B C D C B. Both entries of B are
  // the same shared object.
  for (size_t i = 1; i < waypoints.size(); ++i) {
    _targets.insert(_targets.begin() + static_cast<std::ptrdiff_t>(i), waypoints[i]);
    if (i != last) _targets.insert(_targets.begin() + static_cast<std::ptrdiff_t>(i), waypoints[i]);
  }
}

void CustomPatrolBase::GoToNextTarget() {
  // With one waypoint or none there is nowhere to go next, so the mover gets no target.
  if (_targets.size() < 2) return;
  // The index wraps: after entry 5 of a six-entry route comes entry 0.
  _currentPathIndex = ListUtills::ClampIndexCircle(_targets, _currentPathIndex + 1);
  std::shared_ptr<MoveTargetInfo> target = _targets[static_cast<size_t>(_currentPathIndex)];
  target->IsCharacter = false;
  if (_type == CustomEnemyPatrolType::FacingOnly) target->IsOnlyLook = true;
  HandOver(target);
}

void CustomPatrolBase::HandOver(const std::shared_ptr<MoveTargetInfo>& target) {
  MoveControllerBase* mover = _moveController.Get();
  if (!mover || !target) return;
  mover->SetTarget(target);
  // A FacingOnly patrol turns on the spot, so OnFrame decides when it is done and no arrival
  // callback is set.
  if (_type == CustomEnemyPatrolType::FacingOnly) return;
  eng::Ref<CustomPatrolBase> self(this);
  target->OnReachedTarget = [self] {
    if (CustomPatrolBase* patrol = self.Get()) patrol->FinishTarget();
  };
}

void CustomPatrolBase::OnFrame() {
  // The _isWaiting test matters because the body still faces the point during the pause; without
  // it every frame would start the wait anew.
  if (!_started || _isWaiting || _type != CustomEnemyPatrolType::FacingOnly) return;
  MoveControllerBase* mover = _moveController.Get();
  if (!mover || !mover->Target() || !mover->Target()->Target) return;
  if (FacesTarget(*mover->Target())) FinishTarget();
}

// Compares directions on the ground plane, ignoring height. An offset of (3, 4, 4) becomes (3, 0,
// 4), of length 5, and so (0.6, 0, 0.8); a body facing +Z gets a dot of 0.8, which must exceed
// FacingDot.
bool CustomPatrolBase::FacesTarget(const MoveTargetInfo& target) const {
  eng::Node* body = RootTransform();
  eng::Node* point = target.Target.Get();
  if (!body || !point) return false;
  glm::vec3 to = point->Position() - body->Position();
  to.y = 0.0f;
  float length = glm::length(to);
  // Standing on the waypoint: there is nothing to turn toward.
  if (length < 1e-4f) return true;
  return glm::dot(body->Forward(), to / length) > FacingDot;
}

void CustomPatrolBase::FinishTarget() {
  _isWaiting = true;
  DelayManager& delays = DelayManager::Instance();
  eng::Ref<CustomPatrolBase> self(this);
  // Remembers which target was finished, so the job at the end of the frame can tell it from one
  // set since.
  std::weak_ptr<MoveTargetInfo> finished = CurrentTarget();

  _stopMovingRoutine.Cancel();
  _stopMovingRoutine = delays.ExecuteInEndOnFrame([self, finished] {
    CustomPatrolBase* patrol = self.Get();
    if (!patrol) return;
    patrol->_stopMovingRoutine = {};
    MoveControllerBase* mover = patrol->_moveController.Get();
    // A chase that took the mover over in this frame keeps it.
    if (mover && mover->Target() && mover->Target() == finished.lock()) mover->SetTarget(nullptr);
  });

  _waitRoutine.Cancel();
  // The timer does not depend on this component being enabled. If the wait ends while the patrol
  // is switched off, _nextTargetDue records that a step is owed.
  _waitRoutine = delays.ExecuteInTime(_waitDelay, [self] {
    CustomPatrolBase* patrol = self.Get();
    if (!patrol) return;
    patrol->_waitRoutine = {};
    patrol->_isWaiting = false;
    if (patrol->Enabled())
      patrol->GoToNextTarget();
    else
      patrol->_nextTargetDue = true;
  });
}

// Acts only on a change from off to on. Take a 3 second wait, with the patrol switched off after 1
// second: back on at 2 seconds, the running timer makes the step; back on at 5, the owed step is
// made here.
void CustomPatrolBase::SwitchActivity(bool isActive) {
  bool wasActive = Enabled();
  SetEnabled(isActive);
  if (!isActive || wasActive || !_started || _isWaiting) return;
  if (_nextTargetDue) {
    _nextTargetDue = false;
    GoToNextTarget();
  } else if (std::shared_ptr<MoveTargetInfo> current = CurrentTarget()) {
    // The walk was cut short, and the mover may have been given another target since, so the same
    // waypoint is handed over again.
    HandOver(current);
  }
}

}  // namespace game
