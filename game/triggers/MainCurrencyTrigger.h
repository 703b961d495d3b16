#pragma once
// MainCurrencyTrigger: money on the way. The first crowd member that touches it adds
// _addCurrencyValue to the main currency, with a haptic, and the pick-up switches itself
// off, so it pays once. Its sparkle (_collideEffect) plays where the coin was, and a copy of
// the coin (_flyAwayObject) spins up and away from there.
#include <cstdint>

#include "engine/scene/Ref.h"
#include "game/triggers/TriggerBase.h"

namespace game {

class EffectSpawner;

class MainCurrencyTrigger : public TriggerBase {
 public:
  void PlayerTeamTrigger(CharacterBase& character) override;

  int32_t AddCurrencyValue() const { return _addCurrencyValue; }
  void SetAddCurrencyValue(int32_t value) { _addCurrencyValue = value; }
  void SetCollideEffect(EffectSpawner* effect);
  void SetFlyAway(eng::Node* look, float seconds) {
    _flyAwayObject = look;
    _flyAwayTime = seconds;
  }

  void Describe(eng::Fields& f) override;

 private:
  int32_t _addCurrencyValue = 0;  // main currency paid, usually 5 to 20
  // The sparkle; spawn it detached from the spawn point (UseSourceTransform false) so it
  // outlives the coin, which switches off at once.
  eng::Ref<EffectSpawner> _collideEffect;
  eng::Ref<eng::Node> _flyAwayObject;  // the coin's look; none: it just vanishes
  float _flyAwayTime = 0.5f;           // seconds the copy takes to spin up and shrink away

  void FlyAway();
};

}  // namespace game
