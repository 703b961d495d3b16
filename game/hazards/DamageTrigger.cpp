/*
 * Kills living characters that touch the zone and flips the zone between on and off. Switch does
 * the flipping: it inverts _isActive, passes the result to the collider, beam and animator, then
 * books the next flip through DelayManager. Activate and Deactivate reach it too, after presetting
 * the opposite state. AliveTrigger spawns the effect, kills, and then calls PushVictim, the hook
 * the two variants override. A checkpoint restore bypasses Switch and writes the recorded values
 * directly.
 */
#include "game/hazards/DamageTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/HealthComponent.h"
#include "game/core/EffectComponents.h"
#include "game/hazards/ObstacleCheckpointData.h"

namespace game {

ENG_COMPONENT(DamageTrigger);
ENG_COMPONENT(DamageTriggerWithForce);
ENG_COMPONENT(BoxingGlove);

void DamageTrigger::Describe(eng::Fields& f) {
  ObstacleTriggerBase::Describe(f);
  f("_switchingDelay", _switchingDelay);
  f("_swichableObject", _swichableObject);
  f("_damageInfo", _damageInfo);
  f("_damageEffect", _damageEffect);
  f("_useDamagedRigidbody", _useDamagedRigidbody);
}

void DamageTrigger::SetSwitchableObject(eng::Node* node) { _swichableObject = node; }

// A blinking zone flips at once here, not one period later: with a delay of 1.5 the flips come 0,
// 1.5 and 3 seconds after the first frame.
void DamageTrigger::OnFirstFrame() {
  ObstacleTriggerBase::OnFirstFrame();
  // A zone that does not blink keeps the collider it was placed with until armed or disarmed.
  if (_switchingDelay > 0.0f) Switch();
}

void DamageTrigger::Switch() {
  _isActive = !_isActive;
  ApplyState();
  Animate(_isActive ? ActivateAnimation : DeactivateAnimation);
  ScheduleNextSwitch();
}

void DamageTrigger::ScheduleNextSwitch() {
  // Keeps a single chain of blinks. With a 2 second period, an Activate 1.5 seconds after the last
  // flip moves the next one to 3.5 seconds after it, instead of adding a second timer.
  _currentRoutine.Cancel();
  if (_switchingDelay <= 0.0f) return;
  eng::Ref<DamageTrigger> self(this);
  _currentRoutine = DelayManager::Instance().ExecuteInTime(_switchingDelay, [self] {
    if (DamageTrigger* zone = self.Get()) {
      // This wait is over, so the handle is emptied before Switch. If the delay was set to 0
      // meanwhile, nothing is booked and IsSwitchPending reports false.
      zone->_currentRoutine = {};
      zone->Switch();
    }
  });
}

void DamageTrigger::ApplyState() {
  if (eng::Collider* collider = TriggerCollider()) collider->SetEnabled(_isActive);
  if (eng::Node* beam = _swichableObject.Get()) beam->SetActive(_isActive);
}

void DamageTrigger::Activate() {
  // Presetting off makes Switch land on, whatever the state was. A zone that is already on stays
  // on, replays its animation and starts a fresh period.
  _isActive = false;
  Switch();
}

void DamageTrigger::Deactivate() {
  _isActive = true;
  Switch();
}

void DamageTrigger::AliveTrigger(CharacterBase& character) {
  ObstacleTriggerBase::AliveTrigger(character);
  if (EffectSpawner* effect = _damageEffect.Get()) EffectsUtils::Spawn(effect->info, character.RootTransform());
  DamageInfo info = _damageInfo;
  // The body goes into a local copy, so the configured _damageInfo never carries one victim's body
  // over to the next.
  if (_useDamagedRigidbody) info.DamagedRigidbody = character.MainRigidbody();
  // No team test: the zone kills crowd members, free characters and guards alike.
  if (HealthComponent* health = character.GetHealthComponent()) health->Kill(info);
  PushVictim(character);
}

void DamageTrigger::Dispose() {
  ObstacleTriggerBase::Dispose();
  _currentRoutine.Cancel();
}

std::shared_ptr<CheckpointData> DamageTrigger::GetCheckpointData() {
  auto record = std::make_shared<ObstacleCheckpointData>();
  record->IsActive = _isActive;
  eng::Collider* collider = TriggerCollider();
  record->ColliderEnabled = collider ? collider->Enabled() : false;
  record->IsPending = bool(_currentRoutine);
  return record;
}

void DamageTrigger::ApplyCheckpointData(const CheckpointData& data) {
  auto* record = dynamic_cast<const ObstacleCheckpointData*>(&data);
  if (!record) return;
  _currentRoutine.Cancel();
  _isActive = record->IsActive;
  // The collider has its own recorded value because it can differ from _isActive: a steady zone
  // that was never switched keeps the collider it was placed with.
  if (eng::Collider* collider = TriggerCollider()) collider->SetEnabled(record->ColliderEnabled);
  if (eng::Node* beam = _swichableObject.Get()) beam->SetActive(_isActive);
  Animate(_isActive ? ActivateAnimation : DeactivateAnimation);
  // A blinking zone blinks on from the restored state, a full period later.
  if (record->IsPending) ScheduleNextSwitch();
}

void DamageTriggerWithForce::Describe(eng::Fields& f) {
  DamageTrigger::Describe(f);
  f("_force", _force);
}

void DamageTriggerWithForce::PushVictim(CharacterBase& character) {
  // Pushes along the zone's own up axis, so a tilted zone throws at its tilt.
  if (eng::RigidBody* root = character.RootRigidbody()) root->AddImpulse(GetNode().Up() * _force);
}

void BoxingGlove::Describe(eng::Fields& f) {
  DamageTrigger::Describe(f);
  f("_force", _force);
}

void BoxingGlove::PushVictim(CharacterBase& character) {
  if (eng::RigidBody* root = character.RootRigidbody()) root->AddImpulse(GetNode().Forward() * _force);
}

}  // namespace game
