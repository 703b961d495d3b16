/*
 * Takes effect copies from the pools, plays them and brings them back. PlayEffect picks the
 * source, places a copy, wraps it in a SpawnedEffect and starts its particles. The handle keeps at
 * most one pending return in DelayManager; when the wait ends, FinalReturn gives the copy to
 * PoolManager. The manager's own two destroy methods cancel that wait first, then act on the copy
 * directly.
 */
#include "game/core/EffectsManager.h"

#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/SmallBlocks.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectComponents.h"
#include "game/core/GameContainer.h"

namespace game {

bool EffectSpawnInfo::HasSource() const { return SourceEffect || SceneSourceEffect; }

void EffectSpawnInfo::Describe(eng::Fields& f) {
  f("SourceEffect", SourceEffect);
  f("SceneSourceEffect", SceneSourceEffect);
  f("UseSourceTransform", UseSourceTransform);
  f("ShouldAutoDestroy", ShouldAutoDestroy);
  f("LifeTime", LifeTime);
  f("IsUnscaled", IsUnscaled);
}

// --- the handle -----------------------------------------------------------------------------

SpawnedEffect::SpawnedEffect(eng::Node& effectObject, const EffectSpawnInfo& info)
    : _object(&effectObject), _spawnInfo(info) {
  _particleContainer = effectObject.GetComponent<ParticleContainer>();
}

eng::ParticleSystem* SpawnedEffect::Effect() const {
  eng::Node* object = _object.Get();
  return object ? object->GetComponent<eng::ParticleSystem>() : nullptr;
}

void SpawnedEffect::DestroyEffect(float delay, bool shouldStopEffect) {
  if (shouldStopEffect)
    if (eng::ParticleSystem* system = Effect()) system->Stop(true);
  DestroyWithDelay(delay);
}

// Each call restarts the wait: if a 5 second return is pending and this runs with 2 at second 4,
// the copy goes back at second 6. With no current scene the old return is still cancelled, but no
// new one is scheduled.
void SpawnedEffect::DestroyWithDelay(float delay) {
  CancelDestroy();
  if (!eng::Scene::Current()) return;
  auto self = shared_from_this();  // the pending return keeps the handle alive
  auto finish = [self] {
    // Emptied first so that CancelDestroy inside FinalReturn finds nothing pending and does not
    // stop the routine that is running this callback.
    self->_pendingReturn = {};
    self->FinalReturn();
  };
  auto& delays = DelayManager::Instance();
  _pendingReturn = _spawnInfo.IsUnscaled ? delays.ExecuteInTimeUnscaled(delay, finish) : delays.ExecuteInTime(delay, finish);
}

void SpawnedEffect::CancelDestroy() {
  if (!_pendingReturn) return;
  _pendingReturn.Cancel();
}

// The flag makes a second call return early; a copy already queued for destruction is kept out of
// the pool.
void SpawnedEffect::FinalReturn() {
  if (_isDestroyed) return;
  CancelDestroy();
  _isDestroyed = true;
  eng::Node* object = _object.Get();
  if (object && !object->DestroyQueued()) PoolManager::Instance().ReturnToPool(*object);
}

// --- the manager ----------------------------------------------------------------------------

eng::Node* EffectsManager::DefaultTransform() {
  if (GameContainer* container = GameContainer::TryGetInstance())
    if (eng::Node* root = container->DefaultSpawnObjectsRoot()) return root;
  return &GetNode();
}

std::shared_ptr<SpawnedEffect> EffectsManager::PlayEffect(const EffectSpawnInfo& info, eng::Node* spawnTransform) {
  if (!info.HasSource()) {
    eng::Log::Warning("Can't find effect");
    return nullptr;
  }
  eng::Node* copy = nullptr;
  glm::vec3 sourceScale(1.0f);
  if (eng::ParticleSystem* sceneSource = info.SceneSourceEffect.Get()) {
    // A source without a parent is spawned at spawnTransform; when that is null too, the copy is
    // requested without a placement.
    eng::Node& source = sceneSource->GetNode();
    // A source in the scene spawns where it stands.
    eng::Node* at = source.Parent() ? &source : spawnTransform;
    sourceScale = source.LossyScale();
    copy = at ? PoolManager::Instance().GetFromPool(source, at->Position(), at->Rotation(), at->Parent())
              : PoolManager::Instance().GetFromPool(source);
  } else {
    const eng::Template& source = *info.SourceEffect;
    eng::Node* at = spawnTransform;
    copy = at ? PoolManager::Instance().GetFromPool(source, at->Position(), at->Rotation(), at->Parent())
              : PoolManager::Instance().GetFromPool(source);
    // The pool is looked up by the copy's name; if none is found, or it has no target object,
    // sourceScale stays 1.
    if (ObjectsPool* pool = PoolManager::Instance().FindPool(copy ? std::string_view(copy->Name()) : std::string_view()))
      if (eng::Node* target = pool->TargetObject()) sourceScale = target->LocalScale();
  }
  if (!copy) return nullptr;

  // Handles come from the small-block lists: a hit's puff makes no heap call.
  auto effect = std::allocate_shared<SpawnedEffect>(eng::SmallBlockAllocator<SpawnedEffect>(), *copy, info);
  // The pending return holds the handle, so a caller may drop the result and the copy still goes
  // back.
  if (info.ShouldAutoDestroy) effect->DestroyWithDelay(info.LifeTime);
  copy->SetActive(true);
  if (eng::ParticleSystem* system = effect->Effect()) system->Play(true);
  if (!info.UseSourceTransform) {
    copy->SetLocalScale(sourceScale);
    copy->SetParent(DefaultTransform(), true);
  }
  return effect;
}

void EffectsManager::DestroyEffect(SpawnedEffect& effect) {
  effect.CancelDestroy();
  if (eng::Node* object = effect.EffectObject()) PoolManager::Instance().ReturnToPool(*object);
}

// With the flag set, a return scheduled later through the handle stops at FinalReturn's first
// check.
void EffectsManager::DestroyPermanently(SpawnedEffect& effect) {
  effect.CancelDestroy();
  effect._isDestroyed = true;
  if (eng::Node* object = effect.EffectObject()) object->GetScene().Destroy(object);
}

ENG_COMPONENT(EffectsManager);

}  // namespace game
