/*
 * Hands a key card to its level at the first crowd-member touch and then switches the card's node
 * off. That node's active state is the only record here of whether the card was picked, and both
 * the touch handler and the checkpoint code read it.
 */
#include "game/triggers/PickUpKeyCardTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/EffectComponents.h"
#include "game/levels/LevelBase.h"
#include "game/services/HapticManager.h"
#include "game/services/HapticSettings.h"

namespace game {

ENG_COMPONENT(PickUpKeyCardTrigger);

void PickUpKeyCardTrigger::Describe(eng::Fields& f) {
  TriggerBase::Describe(f);
  f("_keyCardType", _keyCardType);
  f("_triggerEffect", _triggerEffect);
}

void PickUpKeyCardTrigger::SetTriggerEffect(EffectSpawner* effect) { _triggerEffect = effect; }

void PickUpKeyCardTrigger::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  // Two members touching it in one step (before the node is off) pick it once.
  if (!GetNode().ActiveInHierarchy()) return;
  if (LevelBase* level = Level()) level->PickCard(_keyCardType);
  if (EffectSpawner* effect = _triggerEffect.Get()) EffectsUtils::Spawn(*effect);
  DisableObject();
  HapticManager::Instance().Impact(HapticSettings::Instance().KeyCardFeedBack());
}

std::function<void()> PickUpKeyCardTrigger::SaveCheckpointState() {
  // Asks for the node's own flag, the one DisableObject clears: a card that is merely hidden by a
  // switched-off parent still counts as lying there.
  if (!GetNode().ActiveSelf()) return {};  // already picked: stays picked
  eng::Ref<eng::Node> node(&GetNode());
  return [node] {
    if (eng::Node* card = node.Get()) card->SetActive(true);
  };
}

}  // namespace game
