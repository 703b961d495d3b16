#pragma once
// Local notifications by category: each category (NotificationData) carries its texts; the
// game asks for a category at a date, optionally repeated, through a registrar behind
// INotificationRegistrar. The desktop registrar keeps the schedule in the save store
// ("Notifications.es3") and, while the game runs, shows what has come due through the
// desktop's notification service (eng::DesktopNotifier), in the player's language at the
// time it shows; tests plug in a recording registrar. Nothing leaves the machine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace game {

struct NotificationInfo {
  std::string NotificationId, Title, Subtitle, Body, CategoryIdentifier, Data;
  bool ShowBadge = false;
  std::string ChannelName, ChannelDescription, LargeIconId, SmallIconId;
};

class NotificationData : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;
  NotificationInfo GetInfo() const;

  std::string notificationId, title, subtitle, body, categoryIdentifier, data;  // title and body: text keys
  bool showBadge = false;
  std::string channelName, channelDescription, largeIconId, smallIconId;
};

struct NotificationTimeInfo {
  NotificationTimeInfo(eng::DateTime fireDate, int32_t timesToShow = 1, int64_t repeatSeconds = 0)
      : FireDate(fireDate), RepeatIntervalSeconds(repeatSeconds), TimesToShowCount(timesToShow < 1 ? 1 : timesToShow) {}
  eng::DateTime FireDate;
  int64_t RepeatIntervalSeconds = 0;
  int32_t TimesToShowCount = 1;
};

class INotificationRegistrar {
 public:
  virtual ~INotificationRegistrar() = default;
  eng::Event<std::string, std::string> AppLaunchFromPushDetected;  // (category id, data)
  eng::Event<std::string, std::string> RuntimePushDetected;
  virtual void Initialize() {}
  virtual void Dispose() {}
  virtual void RegisterNotification(const NotificationInfo& info, const NotificationTimeInfo& timeInfo) = 0;
  virtual void ResetCategory(const std::string& categoryId) = 0;
  virtual void OnApplicationFocused(bool) {}
  virtual void CheckAppLaunchFromPush() {}
};

// The desktop's registrar: one scheduled showing per entry, each due one shown once (then
// dropped, whether or not the desktop had a service to show it); showings of one category
// due together are shown as one.
class DesktopNotificationRegistrar : public INotificationRegistrar {
 public:
  static constexpr std::string_view FilePath = "Notifications.es3";
  static constexpr std::string_view ScheduleKey = "schedule";
  static constexpr const char* AppName = "Crowdlock";

  // Shows through `notifier`; by default through the desktop's service on the session bus.
  explicit DesktopNotificationRegistrar(std::unique_ptr<eng::DesktopNotifier> notifier = nullptr);

  void RegisterNotification(const NotificationInfo& info, const NotificationTimeInfo& timeInfo) override;
  void ResetCategory(const std::string& categoryId) override;
  void OnApplicationFocused(bool hasFocus) override;
  // Shows and drops every showing due by now; the count of showings taken.
  int ShowDue();
  // ShowDue once the earliest showing this registrar knows of has come due; cheap enough to
  // ask often (no file is read before then).
  int ShowDueIfAny();
  struct Entry {
    std::string category, title, body, data;  // title and body: text keys
    eng::DateTime fireDate;
  };
  std::vector<Entry> Schedule() const;

 private:
  void Store(const std::vector<Entry>& entries);
  std::unique_ptr<eng::DesktopNotifier> _notifier;
  eng::DateTime _nextDue = eng::DateTime::Min();  // Min: not known yet
};

class NotificationManager : public eng::Component {
 public:
  // The first manager made.
  static NotificationManager* I();

  eng::Event<std::string, std::string> AppLaunchFromPushDetected;
  eng::Event<std::string, std::string> RuntimePushDetected;

  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  void OnDestroyed() override;
  void OnFocusChanged(bool hasFocus) override;

  void RegisterNotification(const std::string& categoryId, const NotificationTimeInfo& timeInfo);
  void ClearPushCategoryData(const std::string& categoryId);
  void CheckAppLaunchFromPush();
  NotificationInfo GetNotificationInfo(const std::string& categoryId) const;
  // Replaces the registrar (before the manager is made: the next one made).
  static void SetRegistrarFactory(std::function<std::unique_ptr<INotificationRegistrar>()> factory);
  INotificationRegistrar& Registrar() { return *_notificationRegistrar; }

  std::vector<eng::Ref<NotificationData>> localCategories;

 private:
  std::vector<NotificationInfo> _localCategoriesInfo;
  std::unique_ptr<INotificationRegistrar> _notificationRegistrar;
  std::vector<eng::Subscription> _forwarding;
};

}  // namespace game
