#pragma once
// CustomPatrol: a guard's patrol. The body whose facing counts is the guard's moving
// transform. Started and stopped by the guard's character.
#include "engine/content/Fields.h"
#include "game/hazards/CustomPatrolBase.h"

namespace game {

class CharacterBase;

class CustomPatrol : public CustomPatrolBase {
 public:
  eng::Node* RootTransform() const override;

  CharacterBase* Character() const { return _characterBase.Get(); }
  void SetCharacter(CharacterBase* character) { _characterBase = character; }

  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<CharacterBase> _characterBase;
};

}  // namespace game
