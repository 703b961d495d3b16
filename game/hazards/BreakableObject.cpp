/*
 * Swaps two optional nodes, the intact look for the broken one, the first time Break is called.
 */
#include "game/hazards/BreakableObject.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"

namespace game {

ENG_COMPONENT(BreakableObject);

void BreakableObject::Describe(eng::Fields& f) {
  f("_intactObject", _intactObject);
  f("_brokenObject", _brokenObject);
}

void BreakableObject::SetLooks(eng::Node* intact, eng::Node* broken) {
  _intactObject = intact;
  _brokenObject = broken;
}

void BreakableObject::Break() {
  // Later calls change nothing, so several blasts may hit the same prop.
  if (_isBroken) return;
  _isBroken = true;
  if (eng::Node* intact = _intactObject.Get()) intact->SetActive(false);
  if (eng::Node* broken = _brokenObject.Get()) broken->SetActive(true);
}

}  // namespace game
