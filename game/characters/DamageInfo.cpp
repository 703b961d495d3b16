/*
 * Names the hit's content fields; `DamagedRigidbody` is not listed, so describing a hit leaves it
 * untouched.
 */
#include "game/characters/DamageInfo.h"

#include "engine/physics/RigidBody.h"
#include "game/core/EffectComponents.h"

namespace game {

void DamageInfo::Describe(eng::Fields& f) {
  f("Damage", Damage);
  f("ForceMultiplier", ForceMultiplier);
  f("ForceDirection", ForceDirection);
  f("DamagePoint", DamagePoint);
  f("DamageEffect", DamageEffect);
}

}  // namespace game
