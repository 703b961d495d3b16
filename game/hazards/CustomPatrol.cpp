/*
 * Supplies the patrol base with the body to measure from: the linked character's main transform.
 */
#include "game/hazards/CustomPatrol.h"
#include "engine/content/TypeRegistry.h"

#include "game/characters/CharacterBase.h"

namespace game {

ENG_COMPONENT(CustomPatrol);

void CustomPatrol::Describe(eng::Fields& f) {
  CustomPatrolBase::Describe(f);
  f("_characterBase", _characterBase);
}

eng::Node* CustomPatrol::RootTransform() const {
  CharacterBase* character = _characterBase.Get();
  // Without a character the result is null, which the base's steps check for.
  return character ? character->MainTransform() : nullptr;
}

}  // namespace game
