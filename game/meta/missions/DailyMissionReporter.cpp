/*
 * Feeds the daily missions from two event sources, finished levels and rises of the main money
 * balance. Listen attaches the handlers and keeps their subscriptions, and OnFrame calls it again
 * until a level manager exists, so start-up order does not matter. A level result then goes
 * through ReportLevel, which passes the amounts on to DailyMissionManager.
 */
#include "game/meta/missions/DailyMissionReporter.h"

#include "engine/content/TypeRegistry.h"
#include "game/characters/CharacterBase.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/meta/missions/DailyMissionManager.h"

namespace game {

void DailyMissionReporter::ReportLevel(const LevelBase* level, const LevelResultInfo& result) {
  DailyMissionManager& missions = DailyMissionManager::Instance();
  if (result.IsWin) missions.AddValueToMission(DailyMissionType::WinLevels, 1);
  if (result.FinishedCharacters > 0) missions.AddValueToMission(DailyMissionType::FinishCharacters, result.FinishedCharacters);
  // Wins and finishers come from the result alone, so they are reported even without a level; the
  // counts below need its characters.
  if (!level) return;
  int recruited = 0, beaten = 0;
  for (const CharacterBase* character : const_cast<LevelBase*>(level)->Characters()) {
    if (!character) continue;
    // Compares the starting team with the present one, so a character that began as Player is not
    // a recruit. A recruit cannot also count as beaten, which needs team Enemy.
    if (character->StartCharacterTeam() != CharacterTeam::Player && character->GetCharacterTeam() == CharacterTeam::Player)
      ++recruited;
    if (character->GetCharacterTeam() == CharacterTeam::Enemy && character->CurrentCharacterState() == CharacterState::Killed)
      ++beaten;
  }
  if (recruited > 0) missions.AddValueToMission(DailyMissionType::RecruitCharacters, recruited);
  if (beaten > 0) missions.AddValueToMission(DailyMissionType::BeatGuards, beaten);
}

void DailyMissionReporter::Listen() {
  if (!_levels)
    if (LevelsManager* levels = LevelsManager::TryGetInstance()) {
      _levels = true;
      _subscriptions.push_back(levels->OnLevelResult.Add([](const LevelResultInfo& result) {
        LevelsManager* manager = LevelsManager::TryGetInstance();
        ReportLevel(manager ? manager->CurrentLevel() : nullptr, result);
      }));
    }
  if (!_money) {
    _money = true;
    // Only gains count: 100 to 130 reports 30, while spending or an unchanged balance reports
    // nothing.
    _subscriptions.push_back(MainMoneyHandler::Instance().UpdateBalance.Add([](CurrencyUpdateData change) {
      if (change.newBalance > change.oldBalance)
        DailyMissionManager::Instance().AddValueToMission(DailyMissionType::EarnCoins, change.newBalance - change.oldBalance);
    }));
  }
}

void DailyMissionReporter::OnFrame() {
  if (!_levels) Listen();
}

ENG_COMPONENT(DailyMissionReporter);

}  // namespace game
