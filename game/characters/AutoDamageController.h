#pragma once
// AutoDamageController: a character's automatic combat. Each frame it looks for a living
// character of the opposing team inside a cone in front of it (DistanceToAttack units long,
// FovAngle degrees wide), among that team's list from the level (CharacterTeamsLink), never
// the scene; only those the frame's CharacterGrid places within reach are checked. The first one found becomes the target: the own mover is sent to it (a
// crowd member or a guard runs at it and stops at both reach radii), and once it is within
// reach the character attacks (state Attack, the attack clip, whose events switch the
// weapons) and goes on attacking every DelayBetweenAttack seconds of game time until the
// target dies, leaves the cone, or this component is disposed; then the mover gets back the
// target it had before the chase (a member follows the crowd again, a guard its waypoint).
// The team attacked follows the own team: Player attacks Enemy, Enemy attacks Player, a free
// character nobody. A character with a CharacterVision fights whom its vision holds instead
// of searching itself (so walls that hide a crowd member from a guard's sight also keep the
// guard from chasing it); the vision uses this component's cone figures. A guard's cone of vision is drawn from the same figures; its patrol is
// switched off for the chase and back on after it.
//
// Owned by the character's node; started and stopped by CharacterBase. Must not know: the
// level (only its team lists), weapons' hits (the weapons deal the damage).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/characters/CharacterParts.h"
#include "game/characters/CharacterTeam.h"
#include "game/core/DelayManager.h"

namespace game {

class CharacterBase;
class CharacterVision;
class CustomCharacter;
class WeaponController;
struct MoveTargetInfo;

class AutoDamageController : public eng::Component {
 public:
  // Now targeting or not; raised false at Initialize, true when a target is taken, false
  // when it is let go.
  eng::Event<bool> OnSwitchTargeting;

  AutoDamageController();
  ~AutoDamageController() override;

  virtual void Initialize();
  virtual void Dispose();

  float DistanceToAttack() const { return _distanceToAttack; }
  void SetDistanceToAttack(float distance) { _distanceToAttack = distance; }
  float FovAngle() const { return _fovAngle; }
  void SetFovAngle(float degrees) { _fovAngle = degrees; }
  float DelayBetweenAttack() const { return _delayBetweenAttack; }
  void SetDelayBetweenAttack(float seconds) { _delayBetweenAttack = seconds; }
  // The mover's target before the chase; empty when none is held.
  const std::shared_ptr<MoveTargetInfo>& LastMovingTarget() const { return _lastMovingTarget; }
  void SetLastMovingTarget(std::shared_ptr<MoveTargetInfo> target) { _lastMovingTarget = std::move(target); }

  // The team this character attacks, from its current team.
  CharacterTeam EnemyTeam() const { return _enemyTeam; }
  static CharacterTeam EnemyTeamOf(CharacterTeam team);
  bool IsFoundTarget() const { return _isFoundTarget; }
  CharacterBase* TargetCharacter() const { return _targetCharacter.Get(); }
  bool IsAttackPending() const { return bool(_attackRoutine); }

  // For characters built in code.
  void SetLinks(CharacterBase* character, WeaponController* weapons);

  void OnFrame() override;
  void Describe(eng::Fields& f) override;

 private:
  struct Viewpoint {
    glm::vec3 position;
    glm::vec3 forward;
  };
  // Whether `c` is in the cone seen from `from`; takes it as the target and starts
  // attacking as it goes.
  bool Check(CharacterBase& c, const Viewpoint& from);
  // Takes the vision's target as its own (or lets the held one go) and attacks it in reach.
  void FollowVision(const CharacterVision& vision, const Viewpoint& from);
  void HoldTarget(CharacterBase& c);
  void Attack();
  void StopAttacking();
  void OnTeamChanged(CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase& character);
  void OnTargetKilled(CharacterBase& target);

  eng::Ref<CharacterBase> _currentCharacter;    // own character
  CharacterParts<CharacterBase> _own;           // its links, read every frame
  eng::Ref<WeaponController> _weaponController;  // own weapons
  float _distanceToAttack = 0.0f;    // cone length, units; usually 2 to 6
  float _fovAngle = 90.0f;           // full cone angle, degrees
  float _delayBetweenAttack = 1.0f;  // seconds of game time between attacks
  CharacterTeam _enemyTeam = CharacterTeam::None;
  bool _isFoundTarget = false;
  std::shared_ptr<MoveTargetInfo> _lastMovingTarget;
  DelayHandle _attackRoutine;  // the next attack
  eng::Ref<CustomCharacter> _customCharacter;  // own character when it can move
  eng::Ref<CharacterBase> _targetCharacter;

  std::vector<uint32_t> _near;  // scan scratch: list indices of the enemies near enough
  uint64_t _acted = 0;          // targets taken and attacks made, to notice a scan's side effects
  eng::Subscription _teamSubscription;
  eng::Subscription _targetKilledSubscription;
};

}  // namespace game
