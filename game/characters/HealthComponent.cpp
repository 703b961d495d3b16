#include "game/characters/HealthComponent.h"
#include "engine/content/TypeRegistry.h"

#include "engine/physics/RigidBody.h"

namespace game {

ENG_COMPONENT(HealthComponent);

void HealthComponent::Initialize() { SetCurrentHealth(_startHealth); }

void HealthComponent::Dispose() {}

void HealthComponent::SetCurrentHealth(float value) {
  _currentHealth = value;
  OnHealthChanged.Raise(value);
}

bool HealthComponent::TryDamage(const DamageInfo& info) {
  if (_currentHealth <= 0.0f) return false;
  _lastDamageInfo = info;
  // The character dies inside this write when the result is 0 or less, so its ragdoll is
  // already physical when the push below lands.
  SetCurrentHealth(_currentHealth - info.Damage);
  if (eng::RigidBody* body = info.DamagedRigidbody.Get())
    body->AddImpulse(info.ForceDirection * (info.Damage * info.ForceMultiplier));
  return true;
}

void HealthComponent::Kill(const DamageInfo& info) {
  DamageInfo lethal = info;
  lethal.Damage = _currentHealth;
  TryDamage(lethal);
}

void HealthComponent::ForceKill() {
  DamageInfo lethal;
  lethal.Damage = _currentHealth;
  TryDamage(lethal);
}

}  // namespace game
