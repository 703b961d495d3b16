#include "game/triggers/MainCurrencyTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/crowd/CrowdServices.h"

namespace game {

ENG_COMPONENT(MainCurrencyTrigger);

void MainCurrencyTrigger::Describe(eng::Fields& f) {
  TriggerBase::Describe(f);
  f("_addCurrencyValue", _addCurrencyValue);
}

void MainCurrencyTrigger::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  // A second member touching it in the same step (before the node is off) must not pay again.
  if (!GetNode().ActiveInHierarchy()) return;
  CrowdServices::AddCurrency(_addCurrencyValue);
  CrowdServices::PlayImpact(CrowdHaptic::MainCurrencyFeedBack);
  DisableObject();
}

}  // namespace game
