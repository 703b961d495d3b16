#pragma once
// MetaNotifications: what the game schedules as local notifications: "your idle income is
// full" a day after the last collection (once the income card is bought) and "your daily
// reward is ready" the morning after a claim. The schedule is renewed at start, after a
// daily claim and whenever the game is paused; due ones are shown at start.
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
  void Reschedule();

 private:
  NotificationManager* Manager() const;
  eng::Subscription _claims;
};

}  // namespace game
