/*
 * Gathers the body parts under the character, or under its own node when no character is set, and
 * turns their contact callbacks into character events, zone calls and pickups. Initialize fills
 * the entity and subscription lists, and Dispose empties the hands before it drops the
 * subscriptions. The contact callbacks do nothing once _character is gone. Picked-up and default
 * obstacles both go through a hand's TryTake, and OnTakeObstacle is raised only when that
 * succeeds.
 */
#include "game/characters/CharacterCollisionController.h"
#include "engine/content/TypeRegistry.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/content/Clone.h"
#include "engine/physics/Collider.h"
#include "game/core/LayerUtills.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/characters/AutoTakeComponent.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CollisionEntity.h"
#include "game/characters/ICharacterTrigger.h"
#include "game/characters/TakableObstacle.h"
#include "game/core/DelayManager.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"

namespace game {

ENG_COMPONENT(CharacterCollisionController);

namespace {
// Looks at this node alone, not its parents. The first live trigger in component order wins, so a
// second one on the same node is not called.
ICharacterTrigger* TriggerOf(eng::Node& node) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    eng::Component* c = node.ComponentAt(i);
    if (c->IsAlive())
      if (auto* trigger = dynamic_cast<ICharacterTrigger*>(c)) return trigger;
  }
  return nullptr;
}
}  // namespace

void CharacterCollisionController::Describe(eng::Fields& f) {
  // Only the hands and the character are described; the entity and subscription lists are rebuilt
  // by Initialize.
  f("_takeComponents", _takeComponents);
  f("_character", _character);
}

void CharacterCollisionController::Initialize() {
  SetEnabled(true);
  // Both lists are emptied first, so a repeated Initialize does not subscribe twice to the same
  // body part.
  Unsubscribe();
  _collisionEntities.clear();
  eng::Node* root = _character ? &_character->GetNode() : &GetNode();
  std::vector<CollisionEntity*> found;
  root->GetComponentsInChildren(found, true);
  for (CollisionEntity* entity : found) {
    _collisionEntities.emplace_back(entity);
    // Leaving a solid collider does nothing, so only the bump is heard.
    if (entity->CanSendCollisions())
      _entitySubscriptions.push_back(entity->OnCollide.Add(this, &CharacterCollisionController::OnEntityCollide));
    if (entity->CanSendTriggerCollisions()) {
      _entitySubscriptions.push_back(entity->OnTriggerCollide.Add(this, &CharacterCollisionController::OnEntityTrigger));
      _entitySubscriptions.push_back(
          entity->OnTriggerExitEvent.Add(this, &CharacterCollisionController::OnEntityTriggerExit));
    }
  }
  TakeDefaultObstacles();
}

void CharacterCollisionController::TakeDefaultObstacles() {
  bool any = false;
  for (auto& hand : _takeComponents)
    if (hand && hand->DefaultTakableObstacle()) any = true;
  if (!any) return;
  // The call runs at the end of the frame, when the controller may be destroyed or, after Dispose,
  // disabled; the reference and the check inside cover both.
  eng::Ref<CharacterCollisionController> self(this);
  DelayManager::Instance().ExecuteInEndOnFrame([self] {
    CharacterCollisionController* controller = self.Get();
    if (!controller || !controller->IsActiveAndEnabled()) return;
    // Made under the root the character lives in (the level's object in a level).
    eng::Node* parent = controller->GetNode().Root();
    for (auto& hand : controller->_takeComponents) {
      if (!hand || !hand->DefaultTakableObstacle()) continue;
      eng::Node* copy = eng::Clone(*hand->DefaultTakableObstacle(), parent);
      auto* obstacle = copy ? copy->GetComponent<TakableObstacle>() : nullptr;
      if (!obstacle) {
        eng::Log::Error("AutoTakeComponent on '" + hand->GetNode().Path() + "': default obstacle '" +
                        hand->DefaultTakableObstacle()->ResourcePath() + "' has no TakableObstacle");
        continue;
      }
      // Marked before TryTake and the event, so the hand and the listeners already see it as a
      // default obstacle.
      obstacle->IsDefaultObstacle = true;
      if (hand->TryTake(obstacle)) controller->OnTakeObstacle.Raise(*obstacle);
    }
  });
}

void CharacterCollisionController::Dispose() {
  SetEnabled(false);
  ThrowObstacle();
  Unsubscribe();
}

void CharacterCollisionController::Unsubscribe() { _entitySubscriptions.clear(); }

void CharacterCollisionController::ThrowObstacle() {
  for (auto& hand : _takeComponents) {
    if (!hand) continue;
    // Reset for each hand, so an object released by one hand is not reported again for the next.
    TakableObstacle* released = nullptr;
    if (hand->TryThrowObstacle(released) && released) OnTrowObstacle.Raise(*released);
  }
}

void CharacterCollisionController::OnEntityCollide(CollisionEntity&, const eng::Hit&) {
  if (CharacterBase* character = _character.Get()) OnCollide.Raise(*character);
}

void CharacterCollisionController::OnEntityTrigger(CollisionEntity& entity, eng::Collider& collider) {
  CharacterBase* character = _character.Get();
  if (!character) return;
  // Held weakly: a reaction may deactivate or destroy the zone between the calls.
  eng::Ref<eng::Node> zone(&collider.GetNode());
  if (ICharacterTrigger* trigger = TriggerOf(collider.GetNode())) {
    // A living Player character gets all three calls, a dead one only the last two, and a living
    // character of another team the first and the last.
    if (character->IsAlive()) trigger->AliveTrigger(*character);
    if (zone && character->GetCharacterTeam() == CharacterTeam::Player) trigger->PlayerTeamTrigger(*character);
    if (zone) trigger->AnyTrigger(*character);
  }
  // Pickup comes last and needs the zone's node still there, because it reads the collider again.
  if (entity.CanTakeObstacle() && zone) TryTakeObject(collider);
}

void CharacterCollisionController::OnEntityTriggerExit(CollisionEntity&, eng::Collider& collider) {
  CharacterBase* character = _character.Get();
  if (!character) return;
  // Unlike entry, leaving has no alive or team condition.
  if (ICharacterTrigger* trigger = TriggerOf(collider.GetNode())) trigger->ExitTrigger(*character);
}

void CharacterCollisionController::TryTakeObject(eng::Collider& collider) {
  eng::Node& node = collider.GetNode();
  if (node.Layer() != GameLayers::PickupObjects) return;
  auto* obstacle = node.GetComponentInParent<TakableObstacle>();
  if (!obstacle) return;
  // Only the nearest hand is asked. With hands at 0.4 and 0.7 from the obstacle, the first is
  // chosen, and if it refuses, the other is not tried.
  AutoTakeComponent* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  glm::vec3 at = obstacle->GetNode().Position();
  for (auto& hand : _takeComponents) {
    if (!hand) continue;
    float d = glm::distance(hand->GetNode().Position(), at);
    if (d < best) {  // on equal distances the first hand wins
      best = d;
      nearest = hand.Get();
    }
  }
  if (!nearest || !nearest->TryTake(obstacle)) return;
  OnTakeObstacle.Raise(*obstacle);
  if (_character && _character->GetCharacterTeam() == CharacterTeam::Player)
    SoundManager::Instance().PlaySfx(SoundSettings::Instance().PlayerPickUpWeaponSound());
}


}  // namespace game
