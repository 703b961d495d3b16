#include "game/services/HapticManager.h"
#include "game/services/HapticSettings.h"
#include "game/triggers/MainCurrencyTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/EffectComponents.h"
#include "game/economy/MainMoneyHandler.h"

namespace game {

ENG_COMPONENT(MainCurrencyTrigger);

void MainCurrencyTrigger::Describe(eng::Fields& f) {
  TriggerBase::Describe(f);
  f("_addCurrencyValue", _addCurrencyValue);
  f("_collideEffect", _collideEffect);
}

void MainCurrencyTrigger::SetCollideEffect(EffectSpawner* effect) { _collideEffect = effect; }

void MainCurrencyTrigger::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  // A second member touching it in the same step (before the node is off) must not pay again.
  if (!GetNode().ActiveInHierarchy()) return;
  MainMoneyHandler::Instance().AddResource(_addCurrencyValue);
  HapticManager::Instance().Impact(HapticSettings::Instance().MainCurrencyFeedBack());
  if (EffectSpawner* effect = _collideEffect.Get()) EffectsUtils::Spawn(*effect);
  DisableObject();
}

}  // namespace game
