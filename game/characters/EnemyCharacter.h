#pragma once
// EnemyCharacter: a guard. On top of a custom character its death slows time for a while
// (real seconds, whatever the slowed game time) and plays one of its kill sounds; a guard
// dropped in by an alarm plays a landing effect when it first touches something.
#include "engine/content/Fields.h"
#include <string>
#include <vector>

#include "game/characters/CustomCharacter.h"
#include "game/core/DelayManager.h"
#include "game/core/TimeChangeInfo.h"

namespace game {

class CustomEnemyVisionController;
class EffectSpawner;

class EnemyCharacter : public CustomCharacter {
 public:
  ~EnemyCharacter() override;

  void Initialize() override;
  void Dispose() override;
  // Called by the alarm when a dropped-in guard first touches something.
  void PlayLandingEffect();

  const TimeChangeInfo& KillTimeScaleInfo() const { return _killTimeScaleInfo; }
  void SetKillTimeScale(const TimeChangeInfo& info, float durationRealSeconds) {
    _killTimeScaleInfo = info;
    _killTimeScaleDuration = durationRealSeconds;
  }
  void SetKillSounds(std::vector<std::string> sounds) { _killSound = std::move(sounds); }
  // The guard's drawn cone and alert mark (optional); started first and stopped last.
  CustomEnemyVisionController* GetCustomEnemyVisionController() const { return _customEnemyVisionController.Get(); }
  void SetCustomEnemyVisionController(CustomEnemyVisionController* controller);

  void Describe(eng::Fields& f) override;

 protected:
  void KillCurrentCharacter() override;

 private:
  eng::Ref<CustomEnemyVisionController> _customEnemyVisionController;
  eng::Ref<EffectSpawner> _landingEffect;
  TimeChangeInfo _killTimeScaleInfo{0.2f, 0.1f};  // slow motion at death: scale, switch seconds
  float _killTimeScaleDuration = 0.5f;            // real seconds the slow motion lasts
  std::vector<std::string> _killSound;            // one is played at death; may be empty
  DelayHandle _restoreTimeScale;
};

}  // namespace game
