/*
 * Keeps track of what is in the mine's zone, runs the countdown and deals the blast. AnyTrigger
 * and ExitTrigger maintain the list of characters, while OnOverlapBegin collects props. An entry
 * or Activate leads to StartCountdown, whose delayed call runs Explode; that reads both lists and
 * books the disabling of the mine for a frame later. _explosionDelayRoutine and _hasExploded
 * together block a second countdown, and a checkpoint record is derived from both.
 */
#include "game/hazards/Mine.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/HealthComponent.h"
#include "game/core/EffectComponents.h"
#include "game/hazards/BreakableObject.h"
#include "game/hazards/ObstacleCheckpointData.h"
#include "game/services/SoundManager.h"

namespace game {

ENG_COMPONENT(Mine);

void Mine::Describe(eng::Fields& f) {
  ObstacleTriggerBase::Describe(f);
  f("_isExplosionOnTriggered", _isExplosionOnTriggered);
  f("_explosionDelay", _explosionDelay);
  f("_activateEffect", _activateEffect);
  f("_explodeEffect", _explodeEffect);
  f("_damageInfo", _damageInfo);
  f("_activateZone", _activateZone);
  f("_deactivateZone", _deactivateZone);
  f("_timerSound", _timerSound);
  f("_explosionSounds", _explosionSounds);
}

void Mine::SetLooks(eng::Node* armed, eng::Node* idle) {
  _activateZone = armed;
  _deactivateZone = idle;
}

void Mine::SetSounds(std::string timer, std::vector<std::string> explosions) {
  _timerSound = std::move(timer);
  _explosionSounds = std::move(explosions);
}

void Mine::OnFirstFrame() {
  ObstacleTriggerBase::OnFirstFrame();
  ShowArmed(false);
}

void Mine::ShowArmed(bool armed) {
  if (eng::Node* look = _activateZone.Get()) look->SetActive(armed);
  if (eng::Node* look = _deactivateZone.Get()) look->SetActive(!armed);
}

void Mine::AnyTrigger(CharacterBase& character) {
  ObstacleTriggerBase::AnyTrigger(character);
  auto it = std::find_if(_triggeredCharacters.begin(), _triggeredCharacters.end(),
                         [&](const eng::Ref<CharacterBase>& c) { return c.Get() == &character; });
  // Each character is listed once, since a second entry would make Explode damage it twice.
  // Entries are also recorded during the countdown: with a delay of 1 second, someone stepping in
  // at 0.8 is still hit.
  if (it == _triggeredCharacters.end()) _triggeredCharacters.emplace_back(&character);
  if (!_explosionDelayRoutine && _isExplosionOnTriggered) StartCountdown();
}

void Mine::ExitTrigger(CharacterBase& character) {
  ObstacleTriggerBase::ExitTrigger(character);
  // Also drops references whose character no longer exists.
  std::erase_if(_triggeredCharacters,
                [&](const eng::Ref<CharacterBase>& c) { return !c || c.Get() == &character; });
}

void Mine::OnOverlapBegin(eng::Collider& other) {
  eng::Node& node = other.GetNode();
  if (node.Layer() != eng::PhysicsLayers::Default) return;
  // The collider may sit on a child node of the prop, so the search goes up through the parents. A
  // prop with several colliders reaches this point several times and is still listed once.
  auto* prop = node.GetComponentInParent<BreakableObject>();
  if (!prop) return;
  for (const auto& known : _triggeredBreakbles)
    if (known.Get() == prop) return;
  _triggeredBreakbles.emplace_back(prop);
}

void Mine::Activate() { StartCountdown(); }

void Mine::StartCountdown() {
  // The handle stays set after the blast, so a mine counts down once.
  if (_explosionDelayRoutine || _hasExploded) return;
  if (EffectSpawner* effect = _activateEffect.Get()) EffectsUtils::Spawn(*effect);
  _isActive = true;
  Animate(ActivateAnimation);
  ShowArmed(true);
  // The comparison is strict: a delay of exactly 0.2 is silent, 0.5 ticks.
  if (_explosionDelay > MinExplosionDelay) SoundManager::Instance().PlaySfx(_timerSound);
  eng::Ref<Mine> self(this);
  _explosionDelayRoutine = DelayManager::Instance().ExecuteInTime(_explosionDelay, [self] {
    if (Mine* mine = self.Get()) mine->Explode();
  });
}

void Mine::Explode() {
  // Set before any damage is dealt, so a checkpoint record or a StartCountdown made while the
  // blast is running already sees the mine as blown.
  _hasExploded = true;
  if (EffectSpawner* effect = _explodeEffect.Get()) EffectsUtils::Spawn(*effect);
  SoundManager::Instance().PlayRandomSfx(_explosionSounds);
  glm::vec3 center = GetNode().Position();
  // A copy: a victim's death may take it out of the zone's list while the blast goes on.
  std::vector<eng::Ref<CharacterBase>> inside = _triggeredCharacters;
  for (const auto& entry : inside) {
    CharacterBase* character = entry.Get();
    if (!character) continue;
    HealthComponent* health = character->GetHealthComponent();
    if (!health) continue;
    DamageInfo info = _damageInfo;
    info.DamagedRigidbody = character->RootRigidbody();
    eng::Node* root = character->RootTransform() ? character->RootTransform() : &character->GetNode();
    // The push points from the mine to the victim with length 1: a centre at (0, 0, 0) and a root
    // at (3, 4, 0) give a distance of 5 and a direction of (0.6, 0.8, 0).
    glm::vec3 away = root->Position() - center;
    // Straight up for a character standing on the mine's centre, never a NaN push.
    info.ForceDirection = glm::length(away) > 1e-5f ? glm::normalize(away) : glm::vec3(0, 1, 0);
    health->TryDamage(info);
  }
  for (const auto& prop : _triggeredBreakbles)
    if (BreakableObject* breakable = prop.Get()) breakable->Break();
  eng::Ref<Mine> self(this);
  _destroyRoutine.Cancel();
  _destroyRoutine = DelayManager::Instance().ExecuteInOneFrame([self] {
    if (Mine* mine = self.Get()) mine->DisableObject();
  });
}

void Mine::Dispose() {
  ObstacleTriggerBase::Dispose();
  // Neither the blast nor the disabling may run after Dispose.
  _destroyRoutine.Cancel();
  _explosionDelayRoutine.Cancel();
}

std::shared_ptr<CheckpointData> Mine::GetCheckpointData() {
  auto record = std::make_shared<ObstacleCheckpointData>();
  record->IsActive = _isActive;
  // For one frame after the blast the node is still active, so ActiveSelf alone would record a
  // blown mine as present. The line below needs the same test, because the countdown handle stays
  // set after the blast.
  record->ObjectActive = GetNode().ActiveSelf() && !_hasExploded;
  record->IsPending = bool(_explosionDelayRoutine) && !_hasExploded;
  record->IsUsed = _hasExploded;
  return record;
}

void Mine::ApplyCheckpointData(const CheckpointData& data) {
  auto* record = dynamic_cast<const ObstacleCheckpointData*>(&data);
  if (!record) return;
  // A disabling booked by a recent blast would otherwise switch off the mine that this restore
  // brings back.
  _destroyRoutine.Cancel();
  _explosionDelayRoutine.Cancel();
  if (!record->ObjectActive) {
    // Already blown at the checkpoint: it stays gone.
    _hasExploded = true;
    _explosionDelayRoutine = {};
    GetNode().SetActive(false);
    return;
  }
  // The mine goes back to idle first, whatever IsActive says in the record; StartCountdown arms it
  // again if it was counting. _hasExploded has to be cleared before that call, which returns at
  // once while it is set.
  _hasExploded = false;
  _isActive = false;
  _triggeredCharacters.clear();
  GetNode().SetActive(true);
  ShowArmed(false);
  Animate(DeactivateAnimation);
  // Counting down at the checkpoint: the countdown starts over.
  if (record->IsPending) StartCountdown();
}

}  // namespace game
