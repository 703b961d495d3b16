#pragma once
// The daily missions screen (from the features hub): one row per active mission with its
// task, a progress bar, its reward and a claim button usable only once the mission is done.
// Rows follow the manager's changes while the screen shows.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/meta/hub/MonetizationBaseScreen.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class DailyMissionBase;

class DailyMissionRow : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  // Null hides the row.
  void Show(DailyMissionBase* mission);
  const std::string& Type() const { return _type; }

  eng::Ref<eng::Text> targetText, progressText, rewardText;
  eng::Ref<eng::Image> progressFill, rewardImage;  // the bar fills to the progress
  eng::Ref<eng::Button> claimButton;

 private:
  std::string _type;
  eng::Subscription _claim;
};

class DailyMissionsScreen : public MonetizationBaseScreen {
 public:
  void Describe(eng::Fields& f) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;

  std::vector<eng::Ref<DailyMissionRow>> rows;

 private:
  void Refresh();
  eng::Subscription _changes;
};

}  // namespace game
