#pragma once
// Particle effects played through the pools. EffectsManager::PlayEffect takes a copy of the
// effect from its pool, places it, starts it and, when asked, hands it back after its
// lifetime in game or real time. The SpawnedEffect handle controls the copy afterwards; a
// scheduled return keeps the handle alive until it has run.
//
// An effect's source is either a template asset (spawned at the given transform) or a
// particle system placed in the scene, which then serves only as the template and is spawned
// at its own transform.
#include <memory>

#include "engine/scene/Ref.h"
#include "game/core/DelayManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SingletonComponent.h"

namespace eng {
class Node;
class ParticleSystem;
class Template;
}  // namespace eng

namespace game {

class ParticleContainer;

struct EffectSpawnInfo {
  eng::Ref<eng::Template> SourceEffect;            // the effect template
  eng::Ref<eng::ParticleSystem> SceneSourceEffect;  // or a system placed in the scene
  bool UseSourceTransform = true;   // false: detached from the spawn point, under DefaultTransform
  bool ShouldAutoDestroy = true;    // hand back after LifeTime
  float LifeTime = 5.0f;            // seconds, usually 1..5
  bool IsUnscaled = false;          // LifeTime in real time (effects during slow motion)

  bool HasSource() const;
  void Describe(eng::Fields& f);
};

class SpawnedEffect : public std::enable_shared_from_this<SpawnedEffect> {
 public:
  SpawnedEffect(eng::Node& effectObject, const EffectSpawnInfo& info);

  // The copy now playing (nullptr once it is gone) and its particle system, if any.
  eng::Node* EffectObject() const { return _object.Get(); }
  eng::ParticleSystem* Effect() const;
  ParticleContainer* GetParticleContainer() const { return _particleContainer.Get(); }
  bool IsDestroyed() const { return _isDestroyed; }

  void DestroyEffectImmediate(bool shouldStopEffect) { DestroyEffect(0.0f, shouldStopEffect); }
  void DestroyEffect(bool shouldStopEffect) { DestroyEffect(_spawnInfo.LifeTime, shouldStopEffect); }
  // Stops emitting when asked (live particles fade out), then hands back after `delay`.
  void DestroyEffect(float delay, bool shouldStopEffect);
  void DestroyWithDelay(float delay);
  void CancelDestroy();
  // The source this copy was made from (for a handle that outlives a changed spawner).
  void SaveEffect(const EffectSpawnInfo& sourceEffect) { _spawnInfo = sourceEffect; }

 private:
  friend class EffectsManager;
  void FinalReturn();

  eng::Ref<eng::Node> _object;
  eng::Ref<ParticleContainer> _particleContainer;
  DelayHandle _pendingReturn;
  EffectSpawnInfo _spawnInfo;
  bool _isDestroyed = false;
};

class EffectsManager : public SingletonComponent<EffectsManager> {
 public:
  // The current level's spawn root, or this manager's node when there is none.
  eng::Node* DefaultTransform();

  // nullptr (and the warning "Can't find effect") when the info has no source.
  std::shared_ptr<SpawnedEffect> PlayEffect(const EffectSpawnInfo& info, eng::Node* spawnTransform);
  // Cancels any pending return and hands the copy back now (the handle stays usable).
  void DestroyEffect(SpawnedEffect& effect);
  // Cancels any pending return and destroys the copy instead of handing it back.
  static void DestroyPermanently(SpawnedEffect& effect);
};

}  // namespace game
