#include "game/triggers/CheckpointTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/crowd/CrowdServices.h"

namespace game {

ENG_COMPONENT(CheckpointTrigger);

void CheckpointTrigger::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  // Members entering together in one step: only the first one saves.
  if (!GetNode().ActiveInHierarchy()) return;
  DisableObject();
  CrowdServices::StoreCheckpoint();
}

}  // namespace game
