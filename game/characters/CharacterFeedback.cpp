/*
 * Asks the hook first; when one is set, StatisticsManager is not consulted.
 */
#include "game/characters/CharacterFeedback.h"

#include "game/core/StatisticsManager.h"

namespace game {

bool CharacterFeedback::IsBloodEnabled() {
  if (Hooks().BloodEnabled) return Hooks().BloodEnabled();
  return StatisticsManager::Instance().BloodEnabled();
}

}  // namespace game
