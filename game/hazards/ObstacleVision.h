#pragma once
// ObstacleVision: a turret's cone, which does its own seeing. Each frame it looks for a
// living character of `_enemyTeam` (Player by default) inside the cone from `_currentObstacle`
// (angle and distance to the character's root bone), holds the first one found and tells the
// turret through OnSwitchTargeting(target, true).
//
// When the target is lost (left the cone or died) the turret is told (nothing, true): hold
// still. The cone keeps the targeting look for `_delayAfterTargeting` seconds of game time,
// then shows the searching look and tells (nothing, false): resume the sweep. A target found
// during that pause ends the pause: the turret keeps it and is not told to resume.
//
// The turret (its owner) calls Dispose. Must not know: the turret, weapons.
#include "engine/content/Fields.h"
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Subscription.h"
#include "game/characters/CharacterTeam.h"
#include "game/core/DelayManager.h"
#include "game/hazards/VisionBase.h"

namespace game {

class CharacterBase;
class LevelBase;

class ObstacleVision : public VisionBase {
 public:
  // (target or nullptr, isTargeting): found (c, true); lost (nullptr, true); pause over
  // (held target, false).
  eng::Event<CharacterBase*, bool> OnSwitchTargeting;

  ~ObstacleVision() override;

  float FovAngle() const override { return _fovAngle; }
  float DistanceToAttack() const override { return _distanceToAttack; }

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnFrame() override;
  // Stops looking and cancels a pending end of the pause.
  virtual void Dispose();
  // Drops a held target and a running pause without telling anybody, with the searching
  // look: a checkpoint restore puts the turret back as it was, searching.
  void ForgetTarget();

  CharacterBase* TargetCharacter() const { return _targetCharacter.Get(); }
  bool IsFoundTarget() const { return _isFoundTarget; }
  // A pause after a lost target is running.
  bool IsPausedAfterTargeting() const { return bool(_routineAfterTargeting); }

  // --- content set in code ---
  void SetCone(float fovAngle, float distanceToAttack) {
    _fovAngle = fovAngle;
    _distanceToAttack = distanceToAttack;
  }
  void SetDelayAfterTargeting(float seconds) { _delayAfterTargeting = seconds; }
  void SetCurrentObstacle(eng::Node* body);
  void SetEnemyTeam(CharacterTeam team) { _enemyTeam = team; }
  void SetSightBlockers(std::vector<std::string> layers) { _sightBlockers = std::move(layers); }

  void Describe(eng::Fields& f) override;

 private:
  bool Check(CharacterBase& candidate);
  void Hold(CharacterBase& target);
  void LoseTarget();

  float _distanceToAttack = 0.0f;    // cone length in units
  float _fovAngle = 90.0f;           // full cone angle in degrees
  float _delayAfterTargeting = 0.0f; // seconds of game time the turret holds still after a loss
  eng::Ref<eng::Node> _currentObstacle;  // the watching body (position and forward)
  CharacterTeam _enemyTeam = CharacterTeam::Player;
  std::vector<std::string> _sightBlockers;  // layers that hide what is behind them; empty: none

  uint32_t _sightMask = 0;
  DelayHandle _routineAfterTargeting;
  bool _isFoundTarget = false;
  eng::Ref<CharacterBase> _targetCharacter;
  eng::Ref<LevelBase> _level;
  std::vector<uint32_t> _near;  // scan scratch: list indices of the enemies near enough
  eng::Subscription _targetKilledSubscription;
};

}  // namespace game
