/*
 * Takes a crowd member out of the crowd when one of its body parts leaves this zone. The way from
 * collider to character leads through the CollisionEntity and its collision controller, and a
 * missing link ends it without effect.
 */
#include "game/triggers/UnrecruitTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterCollisionController.h"
#include "game/characters/CollisionEntity.h"
#include "game/crowd/CrowdController.h"

namespace game {

ENG_COMPONENT(UnrecruitTrigger);

void UnrecruitTrigger::OnOverlapEnd(eng::Collider& other) {
  auto* entity = other.GetNode().GetComponent<CollisionEntity>();
  if (!entity) return;
  CharacterCollisionController* collision = entity->CharacterCollision();
  CharacterBase* character = collision ? collision->Character() : nullptr;
  // Enemies and free characters may leave the zone without consequence.
  if (!character || character->GetCharacterTeam() != CharacterTeam::Player) return;
  if (CrowdController* crowd = CrowdController::Current()) crowd->RemoveEntity(*character, true);
}

}  // namespace game
