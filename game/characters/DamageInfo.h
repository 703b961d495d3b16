#pragma once
// One hit: how much health it takes and the push it gives. Always passed and stored by copy;
// weapons, bullets, mines and damage zones fill it and hand it to HealthComponent::TryDamage.
// Must not know: who sent it.
#include <glm/vec3.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class RigidBody;
}

namespace game {

class EffectSpawner;

struct DamageInfo {
  float Damage = 0.0f;                   // health taken away
  float ForceMultiplier = 0.0f;          // impulse per point of damage, usually 1 to 5
  glm::vec3 ForceDirection{0.0f};        // unit direction of the push (the senders normalize it)
  eng::Ref<eng::RigidBody> DamagedRigidbody;  // receives the push; empty: none
  glm::vec3 DamagePoint{0.0f};           // where the hit landed (for effects)
  eng::Ref<EffectSpawner> DamageEffect;  // hit effect the sender plays; empty: none

  void Describe(eng::Fields& f);
};

}  // namespace game
