#pragma once
// CustomPatrolBase: a route of waypoints walked by a mover (MoveControllerBase). The patrol
// moves nothing itself: it hands one waypoint at a time to the mover as its target, and when
// the mover reaches it (or, facing only, when the body faces it) the patrol stops the mover,
// waits `_waitDelay` seconds and hands over the next one.
//
// Kinds: Rewind walks there and back (A B C D C B A B ...), Loop cycles (A B C A B ...),
// FacingOnly stands and turns to face each waypoint in turn, None does nothing. A route of
// one waypoint stands still.
//
// Waypoints come from content as records naming a transform (`_patrolTargets`) or as points
// relative to the body where it starts (`_patrolPoints`, for templates placed in levels,
// whose overrides cannot name level nodes); the patrol makes nodes for the points. Waypoint
// nodes are kept out of the moving body: a `_patrolTargetsRoot` inside it is moved out under
// the body's parent at the first frame, so the route stays where it was authored.
//
// A chase (automatic combat) switches the patrol off with SwitchActivity(false): from then
// the patrol leaves the mover alone, and a wait that ends meanwhile only notes that the next
// waypoint is due. SwitchActivity(true) hands the mover the waypoint back (the next one when
// a wait ended during the chase), and the walk goes on.
//
// Started and stopped by its owner (a guard through its character, or a moving obstacle).
// Must not know: combat, vision, the crowd.
#include "engine/content/Fields.h"
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/characters/MoveTargetInfo.h"
#include "game/core/DelayManager.h"

namespace eng {
class Node;
}

namespace game {

class MoveControllerBase;

enum class CustomEnemyPatrolType : int32_t { Rewind = 0, Loop = 1, FacingOnly = 2, None = 3 };

class CustomPatrolBase : public eng::Component {
 public:
  // Bodies face a waypoint when their forward and the flat direction to it agree this much.
  static constexpr float FacingDot = 0.9f;

  ~CustomPatrolBase() override;

  // Nothing: the route starts at the patrol's first frame.
  virtual void Initialize() {}
  // Stops the patrol: disabled, pending waits and stops cancelled.
  virtual void Dispose();
  // The body whose facing counts; base: the patrol's own node.
  virtual eng::Node* RootTransform() const;

  // Off: no facing test and no more waypoints handed to the mover. On: the mover gets its
  // waypoint back. Called by automatic combat around a chase.
  void SwitchActivity(bool isActive);

  CustomEnemyPatrolType Type() const { return _type; }
  void SetType(CustomEnemyPatrolType type) { _type = type; }
  MoveControllerBase* MoveController() const { return _moveController.Get(); }
  void SetMoveController(MoveControllerBase* mover);
  float WaitDelay() const { return _waitDelay; }
  void SetWaitDelay(float seconds) { _waitDelay = seconds; }
  std::vector<MoveTargetInfo>& PatrolTargets() { return _patrolTargets; }
  void SetPatrolTargets(std::vector<MoveTargetInfo> targets) { _patrolTargets = std::move(targets); }
  eng::Node* PatrolTargetsRoot() const { return _patrolTargetsRoot.Get(); }
  void SetPatrolTargetsRoot(eng::Node* root);
  // Waypoints relative to the body where it stands at the first frame, reached within `reach`.
  void SetPatrolPoints(std::vector<glm::vec3> points, float reach) {
    _patrolPoints = std::move(points);
    _patrolPointsReach = reach;
  }

  // --- state, for the owner and tests ---
  // The route built at the first frame (Rewind: there and back); shared with the mover.
  const std::vector<std::shared_ptr<MoveTargetInfo>>& Route() const { return _targets; }
  int CurrentPathIndex() const { return _currentPathIndex; }
  std::shared_ptr<MoveTargetInfo> CurrentTarget() const;
  bool IsWaiting() const { return _isWaiting; }

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;
  void Describe(eng::Fields& f) override;

 private:
  void BuildRoute();
  void MakePointWaypoints();
  void KeepWaypointsOutOfTheBody();
  void GoToNextTarget();
  void HandOver(const std::shared_ptr<MoveTargetInfo>& target);
  void FinishTarget();
  bool FacesTarget(const MoveTargetInfo& target) const;

  CustomEnemyPatrolType _type = CustomEnemyPatrolType::Rewind;
  eng::Ref<MoveControllerBase> _moveController;  // the mover that walks the route
  float _waitDelay = 1.0f;                       // seconds of game time at each waypoint
  std::vector<MoveTargetInfo> _patrolTargets;    // waypoints in order, with their reach distances
  eng::Ref<eng::Node> _patrolTargetsRoot;        // parent of the waypoint nodes
  std::vector<glm::vec3> _patrolPoints;          // waypoints relative to the body at the start
  float _patrolPointsReach = 0.3f;               // reach distance of those waypoints, units

  bool _started = false;
  bool _isWaiting = false;
  bool _nextTargetDue = false;  // a wait ended while the patrol was off
  int _currentPathIndex = -1;
  std::vector<std::shared_ptr<MoveTargetInfo>> _targets;
  DelayHandle _waitRoutine;
  DelayHandle _stopMovingRoutine;
};

}  // namespace game

template <>
struct eng::EnumNames<game::CustomEnemyPatrolType> {
  static constexpr eng::EnumName<game::CustomEnemyPatrolType> Items[] = {
      {"Rewind", game::CustomEnemyPatrolType::Rewind},
      {"Loop", game::CustomEnemyPatrolType::Loop},
      {"FacingOnly", game::CustomEnemyPatrolType::FacingOnly},
      {"None", game::CustomEnemyPatrolType::None}};
};
