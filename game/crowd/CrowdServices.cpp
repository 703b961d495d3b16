/*
 * Routes crowd requests to a hook when one is set, otherwise to the level manager, which is looked
 * up on every call and may be absent.
 */
#include "game/crowd/CrowdServices.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/crowd/CrowdController.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"

namespace game {

namespace {
LevelBase* LoadedLevel() {
  LevelsManager* manager = LevelsManager::TryGetInstance();
  return manager ? manager->CurrentLevel() : nullptr;
}
}  // namespace

CrowdController* CrowdServices::Crowd() {
  if (LevelBase* level = LoadedLevel())
    if (CrowdController* crowd = level->GetCrowdController()) return crowd;
  // Reached when there is no manager, no level or no crowd in the level; the cast gives null if
  // the followed component is of another type.
  return dynamic_cast<CrowdController*>(CrowdFollowLink::CurrentComponent());
}

void CrowdServices::AddCurrency(int32_t value) {
  if (Hooks().AddMainCurrency) {
    Hooks().AddMainCurrency(value);
    return;
  }
  // The main currency's store connects here; until it does, say what was not paid.
  eng::Log::Warning("CrowdServices: no main currency is connected; " + std::to_string(value) + " not added");
}

// A hook replaces the manager's save, so the two never both run.
void CrowdServices::StoreCheckpoint() {
  if (Hooks().SaveLevel) {
    Hooks().SaveLevel();
    return;
  }
  if (LevelsManager* manager = LevelsManager::TryGetInstance()) manager->SaveLevel();
}

}  // namespace game
