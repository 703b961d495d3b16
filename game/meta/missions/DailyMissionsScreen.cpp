/*
 * Fills a fixed list of rows with the missions DailyMissionManager holds and lets the player claim
 * finished ones. Showing the screen starts the day's missions, subscribes to their changes and
 * fills the rows; a later change fills them again until the screen is hidden. A claim click goes
 * straight to the manager, and the rows follow through its change event.
 */
#include "game/meta/missions/DailyMissionsScreen.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/MetaUi.h"
#include "game/meta/progress/ProgressPieces.h"
#include "game/meta/missions/DailyMissionManager.h"
#include "game/ui/UiTexts.h"

namespace game {

void DailyMissionRow::Describe(eng::Fields& f) {
  f("targetText", targetText);
  f("progressText", progressText);
  f("rewardText", rewardText);
  f("progressFill", progressFill);
  f("rewardImage", rewardImage);
  f("claimButton", claimButton);
}

void DailyMissionRow::Show(DailyMissionBase* mission) {
  GetNode().SetActive(mission != nullptr);
  // Dropped before the null check, so neither a hidden row nor one given another mission keeps the
  // old claim handler.
  _claim.Reset();
  if (!mission) return;
  DailyMissionSettings* settings = mission->MissionSettings();
  _type = settings ? settings->DailyMissionType : std::string();
  if (eng::Text* target = targetText.Get())
    target->SetText(settings ? UiTexts::Format(UiTexts::Get(settings->DailyMissionTarget), mission->TargetValue()) : "");
  if (eng::Text* progress = progressText.Get()) progress->SetText(mission->CurrentProgressText());
  if (eng::Image* fill = progressFill.Get()) fill->SetFillAmount(mission->CurrentProgress());
  RewardSO* reward = settings ? settings->Reward.Get() : nullptr;
  if (eng::Text* text = rewardText.Get()) text->SetText(reward ? meta_ui::RewardText(*reward) : "");
  if (reward) meta_ui::SetSprite(rewardImage.Get(), meta_ui::RewardSprite(*reward));
  if (eng::Button* claim = claimButton.Get()) {
    claim->SetInteractable(mission->IsCompleted());
    // The handler carries its own copy, because a later Show may give the row's _type another
    // value.
    std::string type = _type;
    _claim = claim->OnClick.Add([type] {
      // A refused claim stops here, so the hub's bar moves only for claims the manager grants.
      if (!DailyMissionManager::Instance().ClaimMission(type)) return;
      // One step of the hub's missions bar.
      MissionsProgressController::Store(MissionsProgressController::Stored() + 1);
    });
  }
}

void DailyMissionsScreen::Describe(eng::Fields& f) {
  MonetizationBaseScreen::Describe(f);
  f("rows", rows);
}

void DailyMissionsScreen::Show() {
  // Read before the base call changes the state; showing an already active screen must not start
  // missions or subscribe again.
  bool wasActive = IsActive();
  MonetizationBaseScreen::Show();
  if (wasActive) return;
  DailyMissionManager& missions = DailyMissionManager::Instance();
  missions.StartMissions();  // a new day since the last look draws a new set
  _changes = missions.OnMissionsChanged.Add([this] { Refresh(); });
  Refresh();
}

void DailyMissionsScreen::Refresh() {
  std::vector<DailyMissionBase*> missions = DailyMissionManager::Instance().MissionsInOrder();
  // With 3 missions and 5 rows, rows 0 to 2 are filled and rows 3 and 4 hidden. Missions beyond
  // the last row are not shown.
  for (size_t i = 0; i < rows.size(); ++i)
    if (DailyMissionRow* row = rows[i].Get()) row->Show(i < missions.size() ? missions[i] : nullptr);
}

void DailyMissionsScreen::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) _changes.Reset();
  MonetizationBaseScreen::Hide(data);
}

ENG_COMPONENT(DailyMissionRow);
ENG_COMPONENT(DailyMissionsScreen);

}  // namespace game
