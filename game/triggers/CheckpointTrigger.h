#pragma once
// CheckpointTrigger: the first crowd member that reaches it stores a checkpoint of the level
// (kept in memory for a revive) and the zone switches itself off, so it saves once.
#include "game/triggers/TriggerBase.h"

namespace game {

class CheckpointTrigger : public TriggerBase {
 public:
  void PlayerTeamTrigger(CharacterBase& character) override;
};

}  // namespace game
