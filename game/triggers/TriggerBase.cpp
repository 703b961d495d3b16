/*
 * Plays a zone's sounds for each kind of character entry and then switches a one-shot zone's
 * collider off. The three entry reactions differ only in their sound list and share OnCollision.
 * The zone also looks up its level and, from the first frame, holds a subscription to that level's
 * disposal, which Dispose releases.
 */
#include "game/services/SoundManager.h"
#include "game/triggers/TriggerBase.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"

namespace game {

ENG_COMPONENT(TriggerBase);

void TriggerBase::Describe(eng::Fields& f) {
  f("_triggerCollider", _triggerCollider);
  f("_shouldDisableAfterTrigger", _shouldDisableAfterTrigger);
  f("_anyTriggerCollisionSounds", _anyTriggerCollisionSounds);
  f("_playerTriggerCollisionSounds", _playerTriggerCollisionSounds);
  f("_aliveTriggerCollisionSounds", _aliveTriggerCollisionSounds);
  f("_triggerMulticallInfo", _triggerMulticallInfo);
}

// Gives null when no parent holds a level and there is no manager or no current level, so callers
// check the result.
LevelBase* TriggerBase::Level() const {
  if (auto* level = GetNode().GetComponentInParent<LevelBase>()) return level;
  LevelsManager* manager = LevelsManager::TryGetInstance();
  return manager ? manager->CurrentLevel() : nullptr;
}

void TriggerBase::OnFirstFrame() {
  LevelBase* level = Level();
  // The second test keeps a repeated call for the same level from subscribing again.
  if (!level || _disposedLevel.Get() == level) return;
  // Held weakly: a zone destroyed before its level must not be called.
  eng::Ref<TriggerBase> self(this);
  _levelDisposed = level->OnLevelDisposed.Add([self] {
    // Dispose is virtual, so a subclass's own cleanup runs through this callback too.
    if (TriggerBase* zone = self.Get()) zone->Dispose();
  });
  _disposedLevel = level;
}

void TriggerBase::Dispose() {
  _levelDisposed.Reset();
  _disposedLevel.Reset();
}

eng::Collider* TriggerBase::TriggerCollider() const {
  // A reference that is unset, or whose collider is gone, falls back to the collider on this node.
  if (eng::Collider* collider = _triggerCollider.Get()) return collider;
  return GetNode().GetComponent<eng::Collider>();
}

void TriggerBase::SetTriggerCollider(eng::Collider* collider) { _triggerCollider = collider; }

void TriggerBase::SetSounds(std::vector<std::string> any, std::vector<std::string> player,
                            std::vector<std::string> alive) {
  _anyTriggerCollisionSounds = std::move(any);
  _playerTriggerCollisionSounds = std::move(player);
  _aliveTriggerCollisionSounds = std::move(alive);
}

void TriggerBase::AnyTrigger(CharacterBase&) { OnCollision(_anyTriggerCollisionSounds); }
void TriggerBase::PlayerTeamTrigger(CharacterBase&) { OnCollision(_playerTriggerCollisionSounds); }
void TriggerBase::AliveTrigger(CharacterBase&) { OnCollision(_aliveTriggerCollisionSounds); }

// One entry of a living crowd member comes through here three times, once per list, and all three
// share _triggerMulticallInfo.
void TriggerBase::OnCollision(const std::vector<std::string>& sounds) {
  if (!sounds.empty()) {
    // Copied: the zone may be gone by the time a throttled call would run.
    std::vector<std::string> list = sounds;
    MulticallLockerUtils::TryPlay(_triggerMulticallInfo, [list] { SoundManager::Instance().PlayRandomSfx(list); });
  }
  // Stands outside the sound check, so a one-shot zone switches off even when its list is empty or
  // its sound is throttled.
  TryDisableTrigger();
}

void TriggerBase::DisableObject() { GetNode().SetActive(false); }

void TriggerBase::TryDisableTrigger() {
  if (!_shouldDisableAfterTrigger) return;
  // Only the collider goes off; the node stays active, unlike with DisableObject.
  if (eng::Collider* collider = TriggerCollider()) collider->SetEnabled(false);
}

}  // namespace game
