/*
 * Runs the targeting loop behind a vision cone. Each frame OnFrame redraws the cone, then either
 * re-tests the held target through Check or scans nearby enemies until one passes. Check leads to
 * Hold on first sight, and a failed re-test or the target's death leads to LoseTarget; both report
 * through OnSwitchTargeting. The pause after a loss lives in _routineAfterTargeting, so each path
 * that changes the target also cancels that routine.
 */
#include "game/hazards/ObstacleVision.h"
#include "engine/content/TypeRegistry.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterGrid.h"
#include "game/hazards/VisionCone.h"
#include "game/hazards/VisionQueries.h"
#include "game/levels/LevelBase.h"

namespace game {

ENG_COMPONENT(ObstacleVision);

ObstacleVision::~ObstacleVision() = default;

void ObstacleVision::Describe(eng::Fields& f) {
  VisionBase::Describe(f);
  f("_distanceToAttack", _distanceToAttack);
  f("_fovAngle", _fovAngle);
  f("_delayAfterTargeting", _delayAfterTargeting);
  f("_currentObstacle", _currentObstacle);
  f("_enemyTeam", _enemyTeam);
  f("_sightBlockers", _sightBlockers);
}

void ObstacleVision::SetCurrentObstacle(eng::Node* body) { _currentObstacle = body; }

void ObstacleVision::OnFirstFrame() {
  BuildCone();
  SetColorVision(false);
  _sightMask = VisionQueries::ResolveMask(_sightBlockers);
  _level = VisionQueries::LevelOf(GetNode());
  if (!_currentObstacle) eng::Log::Error("ObstacleVision on '" + GetNode().Path() + "': _currentObstacle is not set");
}

void ObstacleVision::OnDestroyed() { Dispose(); }

// Raises no event, so the owner must stop itself. _targetCharacter is left as it was.
void ObstacleVision::Dispose() {
  SetEnabled(false);
  _routineAfterTargeting.Cancel();
  _targetKilledSubscription.Reset();
}

// Silent on purpose: the turret's checkpoint step calls this and then restarts its own motion, so
// a raised event would start that motion twice.
void ObstacleVision::ForgetTarget() {
  _routineAfterTargeting.Cancel();
  _targetKilledSubscription.Reset();
  _targetCharacter = nullptr;
  _isFoundTarget = false;
  SetColorVision(false);
}

void ObstacleVision::OnFrame() {
  UpdateCone();
  if (_enemyTeam == CharacterTeam::None) return;
  if (CharacterBase* target = _targetCharacter.Get()) {
    // Check does not call Hold again here, because _targetCharacter is already set.
    if (!Check(*target)) LoseTarget();
    return;
  }
  LevelBase* level = _level.Get();
  eng::Node* body = _currentObstacle.Get();
  if (!level || !body) return;
  // Only those near enough can be in the cone, and the first of them in list order that is
  // seen is the one a walk of the whole list would hold.
  const std::vector<CharacterBase*>& enemies = level->TeamOf(_enemyTeam);
  CharacterGrid::Of(*level, _enemyTeam, GetScene(), CharacterGrid::Point::Root)
      .Near(body->Position(), _distanceToAttack, _near);
  for (uint32_t i : _near)
    if (CharacterBase* candidate = enemies[i]; candidate && Check(*candidate))
      return;  // held: the handlers may change the lists
}

// Not a pure test: with no target held, a candidate that passes is also taken through Hold. The
// tests run from plain comparisons to the sight query, so the query is spent just on candidates
// inside the cone. A held character that changes team fails here too and is lost.
bool ObstacleVision::Check(CharacterBase& candidate) {
  if (candidate.GetCharacterTeam() != _enemyTeam || !candidate.IsAlive()) return false;
  eng::Node* body = _currentObstacle.Get();
  eng::Node* root = candidate.RootTransform() ? candidate.RootTransform() : candidate.MainTransform();
  if (!body || !root) return false;
  if (!IsInVisionCone(body->Position(), body->Forward(), root->Position(), _fovAngle, _distanceToAttack)) return false;
  if (!VisionQueries::IsLineOfSightClear(GetScene(), body->Position(), root->Position(), _sightMask)) return false;
  if (!_targetCharacter) Hold(candidate);
  return true;
}

void ObstacleVision::Hold(CharacterBase& target) {
  // A target found while the turret holds still after a loss ends that pause: letting it run
  // would tell the turret to resume its sweep while this target is held.
  _routineAfterTargeting.Cancel();
  // State and the kill subscription are in place before the event goes out, so a handler that
  // reads TargetCharacter sees the new target.
  _targetCharacter = &target;
  _isFoundTarget = true;
  _targetKilledSubscription = target.OnCharacterKilled.Add([this](CharacterBase&) { LoseTarget(); });
  OnSwitchTargeting.Raise(&target, true);
  SetColorVision(true);
}

void ObstacleVision::LoseTarget() {
  if (!_targetCharacter) return;
  _targetKilledSubscription.Reset();
  _targetCharacter = nullptr;
  _isFoundTarget = false;
  OnSwitchTargeting.Raise(nullptr, true);
  _routineAfterTargeting.Cancel();
  eng::Ref<ObstacleVision> self(this);
  _routineAfterTargeting = DelayManager::Instance().ExecuteInTime(_delayAfterTargeting, [self] {
    ObstacleVision* vision = self.Get();
    if (!vision) return;
    // Emptied before the event, so IsPausedAfterTargeting is already false when handlers run.
    vision->_routineAfterTargeting = {};
    vision->SetColorVision(false);
    vision->OnSwitchTargeting.Raise(vision->_targetCharacter.Get(), false);
  });
}

}  // namespace game
