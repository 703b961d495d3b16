/*
 * Collects one snapshot by value from the level manager, the game state, the level and its crowd.
 * Without a crowd or a state manager the matching fields keep their defaults.
 */
#include "game/levels/LevelProbe.h"

#include "engine/scene/Node.h"
#include "game/core/GameStateManager.h"
#include "game/crowd/CrowdController.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelHintPath.h"
#include "game/levels/LevelsManager.h"

namespace game {

std::optional<LevelSnapshot> ProbeCurrentLevel() {
  LevelsManager* manager = LevelsManager::TryGetInstance();
  LevelBase* level = manager ? manager->CurrentLevel() : nullptr;
  if (!level) return std::nullopt;
  LevelSnapshot snapshot;
  CurrentLevelAnalyticsInfo info = manager->CurrentLevelAnalytics();
  snapshot.LevelNumber = info.LevelNumber;
  snapshot.LevelName = manager->CurrentLevelName();
  GameStateManager* states = GameStateManager::TryGetInstance();
  GameState state = states ? states->GetGameState() : GameState::None;
  snapshot.WaitingForStart = state == GameState::Menu;
  // The state alone does not prove play: StartLevel switches to Game before the match starts, and
  // handling a level's end does not itself change the state, so both are checked as well.
  snapshot.Playing = state == GameState::Game && level->IsMatchStarted() && !manager->IsCurrentLevelFinished();
  if (eng::Node* mainPoint = level->CrowdMainPoint()) snapshot.CrowdPosition = mainPoint->Position();
  if (CrowdController* crowd = level->GetCrowdController()) snapshot.CrowdMembers = crowd->MembersCount();
  snapshot.FinishedCharacters = level->FinishedCharactersCount();
  snapshot.HintPath = LevelHintPath::Of(level->GetNode());
  return snapshot;
}

}  // namespace game
