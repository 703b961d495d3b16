#pragma once
// Small components around effects: the spawner that describes an effect and pre-fills its
// pool, groups of particle systems, and objects that follow a target or destroy themselves.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/EffectsManager.h"

namespace eng {
class ParticleSystem;
}

namespace game {

// Describes one effect. When created with a scene source, switches that source off so it
// serves only as a template; then pre-fills the effect's pool.
class EffectSpawner : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void OnCreated() override;

  EffectSpawnInfo info;
  PoolInitializeInfo poolInitializeInfo = PoolInitializeInfo::Default();
};

class EffectsUtils {
 public:
  static std::shared_ptr<SpawnedEffect> Spawn(EffectSpawner& spawner);
  static std::shared_ptr<SpawnedEffect> Spawn(const EffectSpawnInfo& info, eng::Node* spawnTransform);
};

// A group of systems replayed together.
class Effect : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  // Stops each system, then plays it with its children.
  void Replay();

  std::vector<eng::Ref<eng::ParticleSystem>> particleSystems;
};

// The systems below an effect, set in content.
class ParticleContainer : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  const std::vector<eng::Ref<eng::ParticleSystem>>& Particles() const { return _particles; }

  std::vector<eng::Ref<eng::ParticleSystem>> _particles;
};

// The last one created is reachable as Instance().
class CompleteParticles : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  void OnDestroyed() override;
  static CompleteParticles* Instance() { return _instance.Get(); }
  void SetActiveParticles(bool isEnable);

  eng::Ref<eng::ParticleSystem> particle;

 private:
  inline static eng::Ref<CompleteParticles> _instance;
};

// Copies the target's world position and rotation after every frame's updates.
class AttachedObject : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void OnFirstFrame() override;
  void OnLateFrame() override;

  eng::Ref<eng::Node> _target;

 private:
  bool _isTargetNotNull = false;
};

// Destroys its own node `_destroyTime` seconds (game time) after its first frame.
class AutoDestroyObject : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void OnFirstFrame() override;

  float _destroyTime = 1.0f;
};

}  // namespace game
