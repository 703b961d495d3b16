#pragma once
// Mine: a charge on the floor. A character stepping in (or a plate arming it) starts its one
// countdown: the armed look shows, a ticking sound plays for countdowns above
// MinExplosionDelay, and when it runs out the mine blows up. The blast hurts every character
// inside at that moment (whoever left in time is spared), breaks every breakable prop that
// came into its zone, and the mine is gone a frame later. A mine counts down once.
// Must not know: who stepped in or armed it.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/characters/DamageInfo.h"
#include "game/core/DelayManager.h"
#include "game/hazards/ObstacleTriggerBase.h"

namespace eng {
class Collider;
class Node;
}  // namespace eng

namespace game {

class BreakableObject;
class EffectSpawner;

class Mine : public ObstacleTriggerBase {
 public:
  // The ticking sound plays only for countdowns longer than this, seconds.
  static constexpr float MinExplosionDelay = 0.2f;

  void OnFirstFrame() override;
  void AnyTrigger(CharacterBase& character) override;
  void ExitTrigger(CharacterBase& character) override;
  void OnOverlapBegin(eng::Collider& other) override;
  void Activate() override;
  void Dispose() override;

  std::shared_ptr<CheckpointData> GetCheckpointData() override;
  void ApplyCheckpointData(const CheckpointData& data) override;

  bool IsCountingDown() const { return bool(_explosionDelayRoutine); }
  bool HasExploded() const { return _hasExploded; }
  const std::vector<eng::Ref<CharacterBase>>& TriggeredCharacters() const { return _triggeredCharacters; }

  void SetExplosionDelay(float seconds) { _explosionDelay = seconds; }
  void SetIsExplosionOnTriggered(bool onEntry) { _isExplosionOnTriggered = onEntry; }
  void SetDamageInfo(const DamageInfo& info) { _damageInfo = info; }
  void SetLooks(eng::Node* armed, eng::Node* idle);
  void SetSounds(std::string timer, std::vector<std::string> explosions);

  void Describe(eng::Fields& f) override;

 private:
  void StartCountdown();
  void Explode();
  void ShowArmed(bool armed);

  bool _isExplosionOnTriggered = true;  // an entry starts the countdown
  float _explosionDelay = 0.0f;         // countdown, seconds, usually 0.5..1.5
  eng::Ref<EffectSpawner> _activateEffect;
  eng::Ref<EffectSpawner> _explodeEffect;  // optional
  DamageInfo _damageInfo;                  // the blast
  eng::Ref<eng::Node> _activateZone;       // the armed look
  eng::Ref<eng::Node> _deactivateZone;     // the idle look
  std::string _timerSound;                 // ticking during the countdown
  std::vector<std::string> _explosionSounds;  // one plays at the blast

  DelayHandle _destroyRoutine;
  DelayHandle _explosionDelayRoutine;  // stays set after the blast: one countdown per mine
  // Characters inside now; held weakly, as an alarm's guards are destroyed at a restore.
  std::vector<eng::Ref<CharacterBase>> _triggeredCharacters;
  std::vector<eng::Ref<BreakableObject>> _triggeredBreakbles;  // props that came in; never removed
  bool _hasExploded = false;
};

}  // namespace game
