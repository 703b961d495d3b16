#pragma once
// DamageTrigger: a lethal zone (a laser, blades). Every living character that enters while
// its collider is on is killed, whatever its team. With a switching delay the zone blinks:
// it turns itself on and off with that period, showing its beam only while on. A plate
// arms it (Activate) and a switch turns it off (Deactivate); both restart the blinking.
// Variants push the victim: DamageTriggerWithForce up, BoxingGlove along the glove's forward.
// Must not know: who switches it.
#include "engine/scene/Ref.h"
#include "game/characters/DamageInfo.h"
#include "game/core/DelayManager.h"
#include "game/hazards/ObstacleTriggerBase.h"

namespace eng {
class Node;
}

namespace game {

class EffectSpawner;

class DamageTrigger : public ObstacleTriggerBase {
 public:
  void OnFirstFrame() override;
  void AliveTrigger(CharacterBase& character) override;
  void Dispose() override;
  void Deactivate() override;
  void Activate() override;

  std::shared_ptr<CheckpointData> GetCheckpointData() override;
  void ApplyCheckpointData(const CheckpointData& data) override;

  float SwitchingDelay() const { return _switchingDelay; }
  void SetSwitchingDelay(float seconds) { _switchingDelay = seconds; }
  void SetSwitchableObject(eng::Node* node);
  void SetDamageInfo(const DamageInfo& info) { _damageInfo = info; }
  void SetUseDamagedRigidbody(bool use) { _useDamagedRigidbody = use; }
  bool IsSwitchPending() const { return bool(_currentRoutine); }

  void Describe(eng::Fields& f) override;

 protected:
  // After the kill: the variants' push.
  virtual void PushVictim(CharacterBase&) {}

 private:
  // Flips on/off, applies the look and the collider, and schedules the next blink.
  void Switch();
  // Cancels a pending blink and, for a blinking zone, schedules the next one.
  void ScheduleNextSwitch();
  // Collider, beam and animator for the current state.
  void ApplyState();

  float _switchingDelay = 0.0f;        // seconds; above 0 the zone blinks with this period, usually 1..2
  eng::Ref<eng::Node> _swichableObject;  // shown exactly while on (the beam); optional
  DamageInfo _damageInfo;                // force data of a kill
  eng::Ref<EffectSpawner> _damageEffect;  // spawned at the victim; optional
  bool _useDamagedRigidbody = false;     // push the victim's main body
  DelayHandle _currentRoutine;           // the next blink
};

// Throws the victim up by _force (an impulse on its root bone).
class DamageTriggerWithForce : public DamageTrigger {
 public:
  void SetForce(float force) { _force = force; }
  void Describe(eng::Fields& f) override;

 protected:
  void PushVictim(CharacterBase& character) override;

 private:
  float _force = 0.0f;  // impulse, usually 5..20
};

// Punches the victim along the glove's forward by _force.
class BoxingGlove : public DamageTrigger {
 public:
  void SetForce(float force) { _force = force; }
  void Describe(eng::Fields& f) override;

 protected:
  void PushVictim(CharacterBase& character) override;

 private:
  float _force = 0.0f;  // impulse, usually 5..20
};

}  // namespace game
