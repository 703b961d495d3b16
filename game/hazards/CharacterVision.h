#pragma once
// CharacterVision: what one character sees. Each frame it looks for a living character of
// the enemy team (the level's team list, in list order) inside a cone in front of the
// character: closer than `_distanceToAttack` and less than half of `_fovAngle` off its facing,
// measured between the two characters' main transforms (only those the frame's CharacterGrid
// places within reach are measured). The first one found becomes the target; it is held
// until it leaves the cone, dies or the vision stops. Walls block the view only when
// `_sightBlockers` names their layers (empty: the cone sees through walls).
//
// The enemy team follows the own team: Player sees Enemy, Enemy sees Player, and a free
// character (None) sees nobody. A team change while targeting only changes whom it searches
// next (a target no longer of the enemy team is lost at the next check).
//
// Used by: automatic combat (chases and attacks the held target: CurrentTarget), the guard's
// drawn cone and alert mark (OnSwitchTargeting). Started and stopped by its character
// (Initialize / Dispose). Must not know: combat, the mover, patrols.
#include "engine/content/Fields.h"
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/characters/CharacterParts.h"
#include "game/characters/CharacterTeam.h"

namespace game {

class AutoDamageController;
class CharacterBase;
class LevelBase;

class CharacterVision : public eng::Component {
 public:
  // True when a target is found, false when it is lost; false once at Initialize.
  eng::Event<bool> OnSwitchTargeting;
  // The new target, right after it is held.
  eng::Event<CharacterBase&> OnTargetFound;
  // The target that was held, right after it is let go (it left the cone, died, or the
  // vision was disposed).
  eng::Event<CharacterBase&> OnTargetLost;

  ~CharacterVision() override;

  virtual void Initialize();
  virtual void Dispose();

  CharacterBase* CurrentTarget() const { return _targetCharacter.Get(); }
  // Initialized and not disposed: it searches every frame.
  bool IsLooking() const { return _initialized && Enabled(); }
  bool IsFoundTarget() const { return _isFoundTarget; }
  CharacterTeam EnemyTeam() const { return _enemyTeam; }
  // Of the enemy team, alive, inside the cone and, when walls block, in plain view.
  bool Sees(const CharacterBase& other) const;
  // Lets the held target go (OnSwitchTargeting(false), OnTargetLost); nothing without one.
  void LoseTarget();

  // The cone: the combat settings' figures when the character has them. Setting writes there too.
  float FovAngle() const;
  void SetFovAngle(float degrees);
  float DistanceToAttack() const;
  void SetDistanceToAttack(float distance);
  CharacterBase* Character() const { return _character.Get(); }
  void SetCharacter(CharacterBase* character);
  void SetSightBlockers(std::vector<std::string> layers);

  // None gives None, Player gives Enemy, Enemy gives Player.
  static CharacterTeam EnemyTeamOf(CharacterTeam team);

  void OnFrame() override;
  void OnDestroyed() override;
  void Describe(eng::Fields& f) override;

 private:
  // Where it looks from this frame, read once for a whole scan of the enemy team.
  struct Eye {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float fovAngle = 0.0f;
    float distance = 0.0f;
  };
  bool LookFrom(Eye& eye) const;
  bool SeesFrom(const Eye& eye, const CharacterBase& other) const;
  void Hold(CharacterBase& target);
  AutoDamageController* Combat() const;

  eng::Ref<CharacterBase> _character;  // the own character
  mutable CharacterParts<CharacterBase> _own;  // its links, read every frame
  float _distanceToAttack = 0.0f;      // cone length in units without combat settings
  float _fovAngle = 90.0f;             // full cone angle in degrees without combat settings
  std::vector<std::string> _sightBlockers;  // layers that hide what is behind them, usually ["Default"]

  uint32_t _sightMask = 0;
  CharacterTeam _enemyTeam = CharacterTeam::None;
  bool _isFoundTarget = false;
  bool _initialized = false;
  eng::Ref<CharacterBase> _targetCharacter;
  eng::Ref<LevelBase> _level;
  std::vector<uint32_t> _near;  // scan scratch: list indices of the enemies near enough
  eng::Subscription _teamSubscription;
  eng::Subscription _targetKilledSubscription;
};

}  // namespace game
