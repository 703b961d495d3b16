#pragma once
// A character's health: the one entry for all damage (TryDamage), lethal shortcuts (Kill,
// ForceKill) and the change event the character dies by. Health refuses damage once it is at
// 0, so a character dies once. Owned by the character's node; the character subscribes to
// OnHealthChanged. Must not know: the character, combat, the ragdoll (it only pushes the body
// the damage names, after the change, so a body made physical by the death is thrown).
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/characters/DamageInfo.h"

namespace game {

class HealthComponent : public eng::Component {
 public:
  // New health, raised by every write of CurrentHealth (also when unchanged).
  eng::Event<float> OnHealthChanged;

  virtual void Initialize();
  virtual void Dispose();

  // False (and nothing else) when health is already 0 or less.
  bool TryDamage(const DamageInfo& info);
  // Lethal damage with the given force data.
  void Kill(const DamageInfo& info);
  // Lethal damage without force.
  void ForceKill();

  DamageInfo LastDamageInfo() const { return _lastDamageInfo; }
  float StartHealth() const { return _startHealth; }
  void SetStartHealth(float value) { _startHealth = value; }
  float CurrentHealth() const { return _currentHealth; }
  void SetCurrentHealth(float value);

  void Describe(eng::Fields& f) override { f("_startHealth", _startHealth); }

 private:
  float _startHealth = 10.0f;  // points, usually 10 (big characters more)
  DamageInfo _lastDamageInfo;
  float _currentHealth = 0.0f;
};

}  // namespace game
