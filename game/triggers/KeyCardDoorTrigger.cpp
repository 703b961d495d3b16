/*
 * Decides whether a key-card door may open, by checking its conditions against the level's cards
 * until one fails.
 */
#include "game/triggers/KeyCardDoorTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"

namespace game {

ENG_COMPONENT(KeyCardDoorTrigger);

void KeyCardDoorTrigger::Describe(eng::Fields& f) {
  OpenDoorTrigger::Describe(f);
  f("_openConditions", _openConditions);
}

bool KeyCardDoorTrigger::CanOpen() {
  // Tested before the level is looked up, so debug mode opens the door even without a level.
  if (auto* manager = LevelsManager::TryGetInstance(); manager && manager->IsDebug()) return true;
  LevelBase* level = Level();
  for (const OpenKeyCardInfo& condition : _openConditions) {
    // Without a level nobody holds cards: a condition cannot be met.
    if (!level || !level->HasCard(condition.Type, condition.Count, true)) return false;
  }
  return true;
}

}  // namespace game
