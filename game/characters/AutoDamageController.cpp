/*
 * Finds an enemy for its character, steers the character toward it and strikes repeatedly once
 * close. Each frame takes one of three paths: a looking vision component names the target, a held
 * target is checked again, or the enemy team is searched through the grid. The paths share the
 * held target and the pending attack call; taking a target saves what the mover was heading for,
 * and letting go gives it back. Initialize must run first, since it sets the enemy team without
 * which a frame does nothing.
 */
#include "game/characters/AutoDamageController.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/characters/AnimatorControllerBase.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterGrid.h"
#include "game/characters/CharacterTeamsSource.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/MoveController.h"
#include "game/characters/MoveTargetInfo.h"
#include "game/characters/WeaponController.h"
#include "game/hazards/CharacterVision.h"
#include "game/hazards/CustomPatrol.h"

namespace game {

ENG_COMPONENT(AutoDamageController);

AutoDamageController::AutoDamageController() = default;
AutoDamageController::~AutoDamageController() = default;

void AutoDamageController::Describe(eng::Fields& f) {
  f("_currentCharacter", _currentCharacter);
  // What _own read through the old character link no longer holds once the link may have changed,
  // so it is dropped after every write to it.
  _own.Forget();
  f("_weaponController", _weaponController);
  f("_distanceToAttack", _distanceToAttack);
  f("_fovAngle", _fovAngle);
  f("_delayBetweenAttack", _delayBetweenAttack);
}

void AutoDamageController::SetLinks(CharacterBase* character, WeaponController* weapons) {
  _currentCharacter = character;
  _own.Forget();
  _weaponController = weapons;
}

void AutoDamageController::Initialize() {
  if (!_currentCharacter) _currentCharacter = GetNode().GetComponent<CharacterBase>();
  _own.Forget();
  if (!_weaponController) _weaponController = GetNode().GetComponent<WeaponController>();
  SetEnabled(true);
  CharacterBase* character = _currentCharacter.Get();
  // Null for any other kind of character; the mover and patrol steps are then skipped, while
  // targeting and attacks still work.
  _customCharacter = dynamic_cast<CustomCharacter*>(character);
  if (character) {
    _teamSubscription = character->OnCharacterTeamChanged.Add(this, &AutoDamageController::OnTeamChanged);
    _enemyTeam = EnemyTeamOf(character->GetCharacterTeam());
  } else {
    _enemyTeam = CharacterTeam::None;
  }
  OnSwitchTargeting.Raise(false);
}

void AutoDamageController::Dispose() {
  SetEnabled(false);
  _teamSubscription.Reset();
  // Only with a target held: otherwise the mover would be given an empty saved target in place of
  // its own.
  if (_targetCharacter) StopAttacking();
  _attackRoutine.Cancel();
}

CharacterTeam AutoDamageController::EnemyTeamOf(CharacterTeam team) {
  switch (team) {
    case CharacterTeam::Player: return CharacterTeam::Enemy;
    case CharacterTeam::Enemy: return CharacterTeam::Player;
    // A team without an opponent gets None, which makes OnFrame return at once.
    default: return CharacterTeam::None;
  }
}

void AutoDamageController::OnTeamChanged(CharacterTeam, CharacterTeam newTeam, CharacterBase&) {
  // A target held through the change is kept; only the next search looks elsewhere.
  _enemyTeam = EnemyTeamOf(newTeam);
}

void AutoDamageController::OnFrame() {
  if (_enemyTeam == CharacterTeam::None) return;
  const auto& self = _own.Read(_currentCharacter);
  eng::Node* own = self.main;
  if (!own) return;
  // Read once a frame: a guard checks every member of the crowd with them.
  Viewpoint from{own->Position(), own->Forward()};
  if (CharacterVision* vision = self.vision; vision && vision->IsLooking()) {
    FollowVision(*vision, from);
    return;
  }
  if (CharacterBase* target = _targetCharacter.Get()) {
    // The held target must pass the same team, life, distance and cone tests as a new one, so one
    // that changes team or steps out of the cone is let go.
    if (!Check(*target, from)) StopAttacking();
    return;
  }
  ICharacterTeamsSource* teams = CharacterTeamsLink::Current();
  if (!teams) return;
  const std::vector<CharacterBase*>& enemies = teams->TeamOf(_enemyTeam);
  // Every one in the cone goes through the check, also after one became the target: any of
  // them in reach may start the attack cycle. Those not near enough fail it untouched, so
  // only the grid's candidates are checked, in list order.
  const CharacterGrid& grid = CharacterGrid::Of(*teams, _enemyTeam, GetScene());
  grid.Near(from.position, _distanceToAttack, _near);
  uint64_t build = grid.BuildSerial();
  for (size_t k = 0; k < _near.size(); ++k) {
    size_t i = _near[k];
    uint64_t acted = _acted;
    if (CharacterBase* c = enemies[i]) Check(*c, from);
    // The entries of _near are indices into the list as it was when the grid was built. Once that
    // no longer matches, they could point at the wrong character, so the live list is walked from
    // i + 1 instead.
    if (acted != _acted && (grid.BuildSerial() != build || !grid.Holds(enemies))) {
      // Taking the target or attacking changed the lists: walk the rest as they are now.
      for (size_t j = i + 1; j < enemies.size(); ++j)
        if (CharacterBase* rest = enemies[j]) Check(*rest, from);
      return;
    }
  }
}

// True means the character is a live enemy inside the cone, not that it is near enough to strike.
// The first to pass becomes the target if none is held.
bool AutoDamageController::Check(CharacterBase& c, const Viewpoint& from) {
  if (c.GetCharacterTeam() != _enemyTeam || !c.IsAlive()) return false;
  eng::Node* other = c.MainTransform();
  if (!other) return false;

  glm::vec3 toOther = other->Position() - from.position;
  float squared = glm::dot(toOther, toOther);
  // Cheap test first: most of a large team is out of reach.
  if (!(squared < _distanceToAttack * _distanceToAttack)) return false;
  float d = std::sqrt(squared);
  if (!(d < _distanceToAttack)) return false;
  float a = 0.0f;  // a character standing on this one is straight ahead
  if (d > 0.0f) {
    float cosine = glm::dot(from.forward, toOther / d);
    // Rounding can push the cosine just past 1, where acos gives NaN and an enemy straight ahead
    // would fail the cone test.
    a = glm::degrees(std::acos(glm::clamp(cosine, -1.0f, 1.0f)));
  }
  // The angle is the full width of the cone: with 90, an enemy 40 degrees off the forward
  // direction passes and one at exactly 45 does not.
  if (!(a < _fovAngle * 0.5f)) return false;

  if (!_targetCharacter) {
    HoldTarget(c);
    OnSwitchTargeting.Raise(true);
  }
  CharacterBase* self = _currentCharacter.Get();
  // The two stopping radii add up: with 0.6 and 0.5 the first blow falls below a distance of 1.1.
  // A pending attack call blocks a second cycle.
  float reach = c.GetMoveTargetInfo()->MinDistanceToTarget + self->GetMoveTargetInfo()->MinDistanceToTarget;
  if (d < reach && !_attackRoutine) Attack();
  return true;
}

// Here the vision alone decides who is seen; attack distance and cone are not tested, only team
// and life.
void AutoDamageController::FollowVision(const CharacterVision& vision, const Viewpoint& from) {
  CharacterBase* seen = vision.CurrentTarget();
  if (seen && (seen->GetCharacterTeam() != _enemyTeam || !seen->IsAlive())) seen = nullptr;
  CharacterBase* held = _targetCharacter.Get();
  if (held && held != seen) {
    // Letting go before taking the next one puts the mover's earlier target back, so HoldTarget
    // saves that and not the enemy just dropped.
    StopAttacking();
    held = nullptr;
  }
  if (!held && seen) {
    HoldTarget(*seen);
    OnSwitchTargeting.Raise(true);
    held = seen;
  }
  if (!held) return;
  eng::Node* other = held->MainTransform();
  CharacterBase* self = _currentCharacter.Get();
  if (!other || !self) return;
  float d = glm::length(other->Position() - from.position);
  float reach = held->GetMoveTargetInfo()->MinDistanceToTarget + self->GetMoveTargetInfo()->MinDistanceToTarget;
  if (d < reach && !_attackRoutine) Attack();
}

void AutoDamageController::HoldTarget(CharacterBase& c) {
  if (CustomCharacter* custom = _customCharacter.Get())
    if (MoveController* mover = custom->GetMoveController()) {
      // Must be read before SetTarget below replaces it.
      _lastMovingTarget = mover->Target();
      const std::shared_ptr<MoveTargetInfo>& chased = c.GetMoveTargetInfo();
      chased->IsCharacter = true;  // the mover stops at both reach radii
      mover->SetTarget(chased);
      if (CustomPatrol* patrol = custom->GetCustomPatrol()) patrol->SwitchActivity(false);
    }
  // Tells the search loop in OnFrame that a check did something that may have changed the team
  // lists.
  ++_acted;
  _isFoundTarget = true;
  _targetCharacter = &c;
  _targetKilledSubscription = c.OnCharacterKilled.Add(this, &AutoDamageController::OnTargetKilled);
}

void AutoDamageController::OnTargetKilled(CharacterBase& target) {
  if (_targetCharacter.Get() == &target) StopAttacking();
}

// Strikes at once, then books itself again: with a delay of 1.5 seconds, blows fall at 0, 1.5 and
// 3. Distance is not measured again between blows.
void AutoDamageController::Attack() {
  CharacterBase* self = _currentCharacter.Get();
  if (!self) return;
  ++_acted;
  self->Attack();
  if (AnimatorControllerBase* animator = self->AnimatorController()) animator->PlayAttack();
  _attackRoutine.Cancel();
  // The component may be gone when the delay ends, so the call holds a reference it can test
  // instead of a bare this.
  eng::Ref<AutoDamageController> me(this);
  _attackRoutine = DelayManager::Instance().ExecuteInTime(_delayBetweenAttack, [me] {
    AutoDamageController* combat = me.Get();
    if (!combat) return;
    combat->_attackRoutine = {};
    combat->Attack();
  });
}

void AutoDamageController::StopAttacking() {
  CharacterBase* self = _currentCharacter.Get();
  if (self) self->SetCurrentCharacterState(CharacterState::Idle);
  if (WeaponController* weapons = _weaponController.Get()) weapons->SwitchWeaponsAvailability(false);
  _targetKilledSubscription.Reset();
  _attackRoutine.Cancel();
  if (CustomCharacter* custom = _customCharacter.Get()) {
    if (MoveController* mover = custom->GetMoveController()) mover->SetTarget(_lastMovingTarget);
    // Back on its route: the patrol hands the mover its waypoint again.
    if (CustomPatrol* patrol = custom->GetCustomPatrol()) patrol->SwitchActivity(true);
  }
  // Raised while the old target is still set, so listeners can still read it.
  OnSwitchTargeting.Raise(false);
  _targetCharacter.Reset();
  _isFoundTarget = false;
  _lastMovingTarget.reset();
  _attackRoutine = {};
}

}  // namespace game
