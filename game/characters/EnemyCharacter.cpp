/*
 * Adds a vision controller, a landing effect and a slow-motion death to the custom character. The
 * kill override runs the base kill first, then slows time, schedules the return to normal speed
 * and plays a sound. The slow-motion settings come from content or from the setters and are read
 * at the moment of death.
 */
#include "game/characters/EnemyCharacter.h"
#include "engine/content/TypeRegistry.h"

#include "engine/scene/Node.h"
#include "game/core/EffectComponents.h"
#include "game/core/TimeManager.h"
#include "game/hazards/CustomEnemyVisionController.h"
#include "game/services/SoundManager.h"

namespace game {

ENG_COMPONENT(EnemyCharacter);

namespace {
// TimeChangeInfo as content describes it.
struct TimeChangeFields {
  // Held by reference, so values loaded through this wrapper land directly in the character's own
  // settings.
  TimeChangeInfo& info;
  void Describe(eng::Fields& f) {
    f("TimeScale", info.TimeScale);
    f("SwitchDuration", info.SwitchDuration);
  }
};
}  // namespace

EnemyCharacter::~EnemyCharacter() = default;

void EnemyCharacter::Describe(eng::Fields& f) {
  CustomCharacter::Describe(f);
  f("_customEnemyVisionController", _customEnemyVisionController);
  f("_landingEffect", _landingEffect);
  if (f.IsLoading() || f.IsSaving()) {
    TimeChangeFields info{_killTimeScaleInfo};
    f("_killTimeScaleInfo", info);
  } else {
    // Clones copy the two numbers as plain fields.
    f("_killTimeScaleInfo.TimeScale", _killTimeScaleInfo.TimeScale);
    f("_killTimeScaleInfo.SwitchDuration", _killTimeScaleInfo.SwitchDuration);
  }
  f("_killTimeScaleDuration", _killTimeScaleDuration);
  f("_killSound", _killSound);
}

void EnemyCharacter::Initialize() {
  if (auto* vision = _customEnemyVisionController.Get()) vision->Initialize();
  CustomCharacter::Initialize();
}

void EnemyCharacter::Dispose() {
  CustomCharacter::Dispose();
  if (auto* vision = _customEnemyVisionController.Get()) vision->Dispose();
}

void EnemyCharacter::KillCurrentCharacter() {
  // Must be read before the base call: afterwards the state could already show this very kill, and
  // the slow motion and sound would be skipped.
  bool wasAlreadyKilled = CurrentCharacterState() == CharacterState::Killed;
  CustomCharacter::KillCurrentCharacter();
  if (wasAlreadyKilled) return;

  TimeChangeInfo info = _killTimeScaleInfo;
  TimeManager::Instance().SetTimeScale(info);
  auto& delays = DelayManager::Instance();
  // A restore still pending from an earlier death of this guard would otherwise cut the new slow
  // motion short.
  _restoreTimeScale.Cancel();
  // Counted in unscaled time: 0.5 seconds measured in game time at scale 0.2 would last 2.5 real
  // seconds. The callback captures only the switch duration, so it does not touch the guard when
  // it runs.
  _restoreTimeScale = delays.ExecuteInTimeUnscaled(_killTimeScaleDuration, [switchDuration = info.SwitchDuration] {
    TimeManager::Instance().SetDefault(switchDuration);
  });
  SoundManager::Instance().PlayRandomSfx(_killSound);
}

void EnemyCharacter::PlayLandingEffect() {
  if (EffectSpawner* dust = _landingEffect.Get()) {
    // Without a main transform the effect faces +Z.
    glm::vec3 facing = MainTransform() ? MainTransform()->Forward() : glm::vec3(0, 0, 1);
    SpawnOnGround(*dust, facing, nullptr);
  }
}

void EnemyCharacter::SetCustomEnemyVisionController(CustomEnemyVisionController* controller) {
  _customEnemyVisionController = controller;
}

}  // namespace game
