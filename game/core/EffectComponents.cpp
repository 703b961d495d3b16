/*
 * These components mostly forward to shared services: the spawner fills a pool through PoolUtils
 * when created, and EffectsUtils later plays the same info through EffectsManager. Timed
 * destruction goes through DelayManager. References to nodes and particle systems are checked at
 * each use, because their targets can disappear first.
 */
#include "game/core/EffectComponents.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/DelayManager.h"

namespace game {

void EffectSpawner::Describe(eng::Fields& f) {
  f("info", info);
  f("poolInitializeInfo", poolInitializeInfo);
}

void EffectSpawner::OnCreated() {
  if (!info.HasSource()) return;
  // Work on a copy, so that choosing the pool's source below leaves the described settings
  // unchanged.
  PoolInitializeInfo fill = poolInitializeInfo;
  if (eng::ParticleSystem* sceneSource = info.SceneSourceEffect.Get()) {
    // Only a source with a parent is switched off. PlayEffect uses the same test to decide whether
    // the effect spawns at its source or at the given transform.
    if (sceneSource->GetNode().Parent()) sceneSource->GetNode().SetActive(false);
    // The scene source wins when both are set, as in PlayEffect; clearing the template leaves the
    // pool one source.
    fill.PoolObject.Reset();
    fill.PoolSceneObject = &sceneSource->GetNode();
  } else {
    fill.PoolObject = info.SourceEffect;
  }
  PoolUtils::Initialize(fill);
}

std::shared_ptr<SpawnedEffect> EffectsUtils::Spawn(EffectSpawner& spawner) {
  return EffectsManager::Instance().PlayEffect(spawner.info, &spawner.GetNode());
}

std::shared_ptr<SpawnedEffect> EffectsUtils::Spawn(const EffectSpawnInfo& info, eng::Node* spawnTransform) {
  return EffectsManager::Instance().PlayEffect(info, spawnTransform);
}

void Effect::Describe(eng::Fields& f) { f("particleSystems", particleSystems); }

void Effect::Replay() {
  for (auto& system : particleSystems) {
    if (eng::ParticleSystem* s = system.Get()) {
      s->Stop(true);
      s->Play(true);
    }
  }
}

void ParticleContainer::Describe(eng::Fields& f) { f("_particles", _particles); }

void CompleteParticles::Describe(eng::Fields& f) { f("particle", particle); }
void CompleteParticles::OnCreated() { _instance = this; }
void CompleteParticles::OnDestroyed() {
  // An older instance destroyed after a newer one was created must not clear the newer one's
  // reference.
  if (_instance.Get() == this) _instance.Reset();
}
void CompleteParticles::SetActiveParticles(bool isEnable) {
  eng::ParticleSystem* system = particle.Get();
  if (!system) return;
  if (isEnable)
    system->Play(true);
  else
    system->Stop(true);
}

void AttachedObject::Describe(eng::Fields& f) { f("_target", _target); }
// Read once: a target assigned after the first frame is not followed, and an object without one
// skips the later work.
void AttachedObject::OnFirstFrame() { _isTargetNotNull = bool(_target); }
void AttachedObject::OnLateFrame() {
  if (!_isTargetNotNull) return;
  eng::Node* target = _target.Get();
  if (!target) return;  // gone since: stay where it is
  GetNode().SetPositionAndRotation(target->Position(), target->Rotation());
}

void AutoDestroyObject::Describe(eng::Fields& f) { f("_destroyTime", _destroyTime); }
void AutoDestroyObject::OnFirstFrame() {
  // The delay runs on another node and is never cancelled here, so it may fire after this node is
  // gone; the reference then yields null and nothing is destroyed.
  eng::Ref<eng::Node> self(&GetNode());
  DelayManager::Instance().ExecuteInTime(_destroyTime, [self] {
    if (eng::Node* node = self.Get()) node->GetScene().Destroy(node);
  });
}

ENG_COMPONENT(EffectSpawner);
ENG_COMPONENT(Effect);
ENG_COMPONENT(ParticleContainer);
ENG_COMPONENT(CompleteParticles);
ENG_COMPONENT(AttachedObject);
ENG_COMPONENT(AutoDestroyObject);

}  // namespace game
