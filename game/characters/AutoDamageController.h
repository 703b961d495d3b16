#pragma once
// AutoDamageController: a character's automatic combat settings: the cone it looks for
// enemies in (DistanceToAttack units long, FovAngle degrees wide), the cadence of its
// attacks and the team it attacks, which follows its own team (Player attacks Enemy, Enemy
// attacks Player, a free character nobody). A guard's cone of vision is drawn from the same
// figures, and the character saves and restores the cone at checkpoints. So far it holds
// these settings only: nobody is looked for or attacked yet. Owned by the character's node;
// started and stopped by CharacterBase. Must not know: the level.
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterTeam.h"

namespace game {

class CharacterBase;
class WeaponController;

class AutoDamageController : public eng::Component {
 public:
  // Now targeting or not; the guard's vision colours its cone by it.
  eng::Event<bool> OnSwitchTargeting;

  virtual void Initialize();
  virtual void Dispose();

  float DistanceToAttack() const { return _distanceToAttack; }
  void SetDistanceToAttack(float distance) { _distanceToAttack = distance; }
  float FovAngle() const { return _fovAngle; }
  void SetFovAngle(float degrees) { _fovAngle = degrees; }
  float DelayBetweenAttack() const { return _delayBetweenAttack; }
  // The team this character attacks, from its current team.
  CharacterTeam EnemyTeam() const;
  static CharacterTeam EnemyTeamOf(CharacterTeam team);
  bool IsFoundTarget() const { return _isFoundTarget; }

  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<CharacterBase> _currentCharacter;    // own character
  eng::Ref<WeaponController> _weaponController;  // own weapons
  float _distanceToAttack = 0.0f;    // cone length, units; usually 2 to 6
  float _fovAngle = 90.0f;           // full cone angle, degrees
  float _delayBetweenAttack = 1.0f;  // seconds between attacks
  bool _isFoundTarget = false;
};

}  // namespace game
