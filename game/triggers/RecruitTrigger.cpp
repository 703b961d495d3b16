/*
 * Sorts the living characters that enter the zone: enemies and caged ones are passed over, crowd
 * members with a target are called back, and the others join the crowd.
 */
#include "game/services/HapticManager.h"
#include "game/services/HapticSettings.h"
#include "game/triggers/RecruitTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/MoveController.h"
#include "game/crowd/CrowdController.h"
#include "game/triggers/FreeCharacters.h"

namespace game {

ENG_COMPONENT(RecruitTrigger);

void RecruitTrigger::AliveTrigger(CharacterBase& character) {
  TriggerBase::AliveTrigger(character);
  auto* custom = dynamic_cast<CustomCharacter*>(&character);
  if (!custom) return;
  CrowdController* crowd = CrowdController::Current();
  if (!crowd) return;

  CharacterTeam team = custom->GetCharacterTeam();
  if (team == CharacterTeam::Enemy) return;
  // Reached through a closed cage's bars: it joins once the cage is opened.
  if (CagedCharacter::IsCaged(*custom)) return;
  if (team == CharacterTeam::Player && crowd->HasEntity(*custom)) {
    MoveController* mover = custom->GetMoveController();
    // A member without a target is already following, so its state is left alone.
    if (!mover || !mover->Target()) return;
    mover->SetTarget(nullptr);
    // Must read the state before it becomes Idle below; a member called back from any state but
    // MoveToCrowd gets no recruit effect.
    if (custom->CurrentCharacterState() == CharacterState::MoveToCrowd) crowd->PlayRecruitEffect(*custom);
    custom->SetCurrentCharacterState(CharacterState::Idle);
    return;
  }
  // A Player-team character that the crowd does not hold also ends up here and is added like a
  // free one.
  crowd->AddEntity(*custom, true);
  HapticManager::Instance().Impact(HapticSettings::Instance().AddCharacter());
}

}  // namespace game
