/*
 * Turns a siren's effect, animator and looping sound on together and off together. PlayAlarm keeps
 * the spawned effect and the sound unit it gets back, because StopAlarm and StopSiren need those
 * handles to end what was started. An unset link or an empty sound name leaves out that part
 * alone.
 */
#include "game/hazards/AlarmObject.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "game/core/EffectComponents.h"
#include "game/core/EffectsManager.h"
#include "game/services/SoundManager.h"

namespace game {

ENG_COMPONENT(AlarmObject);

void AlarmObject::Describe(eng::Fields& f) {
  f("_alarmEffect", _alarmEffect);
  f("_alarmAnimation", _alarmAnimation);
  f("_alarmSound", _alarmSound);
}

void AlarmObject::SetAnimation(eng::Animator* animator) { _alarmAnimation = animator; }

void AlarmObject::OnFirstFrame() {
  if (eng::Animator* animator = _alarmAnimation.Get()) animator->SetEnabled(false);
}

void AlarmObject::PlayAlarm() {
  _isPlaying = true;
  if (EffectSpawner* effect = _alarmEffect.Get()) _spawnedEffect = EffectsUtils::Spawn(*effect);
  if (eng::Animator* animator = _alarmAnimation.Get()) animator->SetEnabled(true);
  // While a unit is held a repeated PlayAlarm starts no second loop, which would overwrite the
  // handle that stops the first.
  if (!_sirenUnit && !_alarmSound.empty())
    _sirenUnit = SoundManager::Instance().PlaySfx(_alarmSound, PlaybackSettings::DefaultLoop());
}

void AlarmObject::StopAlarm() {
  _isPlaying = false;
  if (_spawnedEffect) {
    EffectsManager::Instance().DestroyEffect(*_spawnedEffect);
    _spawnedEffect.reset();
  }
  if (eng::Animator* animator = _alarmAnimation.Get()) animator->SetEnabled(false);
  StopSiren();
}

void AlarmObject::OnDestroyed() { StopSiren(); }

void AlarmObject::StopSiren() {
  if (!_sirenUnit) return;
  // When the sound service no longer exists, only the handle is dropped.
  if (SoundManager* sounds = SoundManager::TryGetInstance()) sounds->StopSfx(_sirenUnit, true);
  _sirenUnit = nullptr;
}

}  // namespace game
