#include "game/characters/AutoDamageController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/WeaponController.h"

namespace game {

ENG_COMPONENT(AutoDamageController);

void AutoDamageController::Describe(eng::Fields& f) {
  f("_currentCharacter", _currentCharacter);
  f("_weaponController", _weaponController);
  f("_distanceToAttack", _distanceToAttack);
  f("_fovAngle", _fovAngle);
  f("_delayBetweenAttack", _delayBetweenAttack);
}

void AutoDamageController::Initialize() {
  if (!_currentCharacter) _currentCharacter = GetNode().GetComponent<CharacterBase>();
  _isFoundTarget = false;
  OnSwitchTargeting.Raise(false);
}

void AutoDamageController::Dispose() {
  if (_isFoundTarget) {
    _isFoundTarget = false;
    OnSwitchTargeting.Raise(false);
  }
}

CharacterTeam AutoDamageController::EnemyTeamOf(CharacterTeam team) {
  switch (team) {
    case CharacterTeam::Player: return CharacterTeam::Enemy;
    case CharacterTeam::Enemy: return CharacterTeam::Player;
    default: return CharacterTeam::None;
  }
}

CharacterTeam AutoDamageController::EnemyTeam() const {
  const CharacterBase* character = _currentCharacter.Get();
  return character ? EnemyTeamOf(character->GetCharacterTeam()) : CharacterTeam::None;
}

}  // namespace game
