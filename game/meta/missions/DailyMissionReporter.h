#pragma once
// DailyMissionReporter: turns the game's own events into mission progress: each reported
// level end (a win, the characters recruited into the crowd, the guards beaten, the
// characters that reached the finish) and every gain of main money. It only reports;
// the missions decide what counts. Lives beside the mission manager.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Subscription.h"

namespace game {

class LevelBase;
struct LevelResultInfo;

class DailyMissionReporter : public eng::Component {
 public:
  // Subscribes to main money, and to the level manager once it exists (safe to call again).
  void Listen();
  // The progress one finished level brings.
  static void ReportLevel(const LevelBase* level, const LevelResultInfo& result);

  void OnFrame() override;
  void OnDestroyed() override { _subscriptions.clear(); }

 private:
  bool _levels = false, _money = false;  // subscribed
  std::vector<eng::Subscription> _subscriptions;
};

}  // namespace game
