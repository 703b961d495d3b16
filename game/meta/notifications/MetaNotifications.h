#pragma once
// MetaNotifications: what the game schedules as local notifications: "your idle income is
// full" a day after the last collection (once the income card is bought) and "your daily
// reward is ready" the morning after a claim. The schedule is renewed at start, after a
// daily claim and whenever the game is paused; due ones are shown at start, when the game
// comes back to the front, and while it runs (looked at every half minute).
#include "engine/scene/Subscription.h"
#include "game/core/SingletonComponent.h"

namespace game {

class NotificationManager;

class MetaNotifications : public SingletonComponent<MetaNotifications> {
 public:
  static constexpr const char* IdleIncomeFull = "idle_income_full";
  static constexpr const char* DailyRewardReady = "daily_reward_ready";

  void Initialize() override;
  void OnPaused(bool paused) override;
  void OnFrame() override;
  void Reschedule();

  static constexpr float DueCheckSeconds = 30.0f;  // real seconds between looks at the schedule

 private:
  NotificationManager* Manager() const;
  eng::Subscription _claims;
  float _sinceDueCheck = 0.0f;
};

}  // namespace game
