/*
 * Keeps two reminders scheduled through NotificationManager and has the desktop registrar show
 * those that are due. Reschedule rebuilds both from the idle and daily reward data, at start,
 * after a claim and on pause. OnFrame only looks for due entries and leaves the schedule's dates
 * alone.
 */
#include "game/meta/notifications/MetaNotifications.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/DeviceClock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/meta/daily/DailyRewardManager.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/notifications/NotificationManager.h"

namespace game {

// Prefers the manager on this node and falls back to the first one created; null if there is
// neither.
NotificationManager* MetaNotifications::Manager() const {
  NotificationManager* manager = GetNode().GetComponent<NotificationManager>();
  return manager ? manager : NotificationManager::I();
}

void MetaNotifications::Initialize() {
  if (!Manager()) GetNode().AddComponent<NotificationManager>();
  // Must come before Reschedule, which clears both categories and would drop a due reminder
  // unshown. Other registrars fail the cast and are left alone.
  if (auto* desktop = dynamic_cast<DesktopNotificationRegistrar*>(&Manager()->Registrar())) desktop->ShowDue();
  _claims = DailyRewardManager::Instance().OnRewardClaimed.Add([this](int32_t) { Reschedule(); });
  Reschedule();
}

void MetaNotifications::OnFrame() {
  _sinceDueCheck += GetNode().GetScene().GetClock().realDeltaTime;
  if (_sinceDueCheck < DueCheckSeconds) return;
  _sinceDueCheck = 0.0f;
  if (NotificationManager* manager = Manager())
    if (auto* desktop = dynamic_cast<DesktopNotificationRegistrar*>(&manager->Registrar())) desktop->ShowDueIfAny();
}

void MetaNotifications::OnPaused(bool paused) {
  if (paused) Reschedule();
}

void MetaNotifications::Reschedule() {
  NotificationManager* manager = Manager();
  if (!manager) return;
  // Registering appends, so each category is cleared first or every pause would add another copy.
  manager->ClearPushCategoryData(IdleIncomeFull);
  IdleController& idle = IdleController::Instance();
  if (idle.PlayerData().Level(IdleTypes::IdleMoneys) > 0)
    manager->RegisterNotification(IdleIncomeFull, NotificationTimeInfo(idle.PlayerData().lastReceivePassiveIncomeTime.AddSeconds(24 * 3600)));

  manager->ClearPushCategoryData(DailyRewardReady);
  DailyRewardManager& daily = DailyRewardManager::Instance();
  if (!daily.IsFinished()) {
    // Adding a day first lets the date carry over month ends: a claim on 31 March at 20:15 gives 1
    // April at 09:00.
    eng::DateTime morning = daily.PlayerData().lastReceiveDateTime.AddSeconds(24 * 3600);
    morning.hour = 9;
    morning.minute = morning.second = 0;
    // Already waiting (not taken today): remind the next morning from now.
    if (!daily.IsReceivedRewardToday()) {
      // Counting from an old claim could give a past date. Last claimed on 1 March and now 5 March
      // 14:00, this gives 6 March 09:00.
      morning = eng::DeviceClock::Now().AddSeconds(24 * 3600);
      morning.hour = 9;
      morning.minute = morning.second = 0;
    }
    manager->RegisterNotification(DailyRewardReady, NotificationTimeInfo(morning));
  }
}

ENG_COMPONENT(MetaNotifications);

}  // namespace game
