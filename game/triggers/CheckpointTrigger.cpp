#include "game/triggers/CheckpointTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/levels/LevelBase.h"

namespace game {

ENG_COMPONENT(CheckpointTrigger);

void CheckpointTrigger::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  // Members entering together in one step: only the first one saves.
  if (!GetNode().ActiveInHierarchy()) return;
  DisableObject();
  // The level it sits in: the loaded one in the game, also the one a revive restores.
  if (LevelBase* level = Level()) level->SaveCheckpointData();
}

}  // namespace game
