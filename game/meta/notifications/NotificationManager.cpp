/*
 * Turns a category id and a date into saved reminders and shows them when due. NotificationManager
 * looks up the category's texts and passes them to its registrar, whose events it raises again as
 * its own. The desktop registrar keeps its list in the save store: each change reads the whole
 * list, edits it and writes it back. It also remembers the earliest date, so frequent checks need
 * not read the file.
 */
#include "game/meta/notifications/NotificationManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "game/ui/UiTexts.h"

namespace game {
namespace {

// Set by the first manager created and cleared when that same manager is destroyed; the next one
// created then takes its place.
NotificationManager* g_first = nullptr;

// A function-local static is built on first use, so a factory can be set during static
// initialisation whatever the order of source files.
std::function<std::unique_ptr<INotificationRegistrar>()>& Factory() {
  static std::function<std::unique_ptr<INotificationRegistrar>()> factory;
  return factory;
}

}  // namespace

void NotificationData::Describe(eng::Fields& f) {
  f("notificationId", notificationId);
  f("title", title);
  f("subtitle", subtitle);
  f("body", body);
  f("categoryIdentifier", categoryIdentifier);
  f("data", data);
  f("showBadge", showBadge);
  f("channelName", channelName);
  f("channelDescription", channelDescription);
  f("largeIconId", largeIconId);
  f("smallIconId", smallIconId);
}

NotificationInfo NotificationData::GetInfo() const {
  // Filled by position, so the order must follow the members of NotificationInfo. Most are
  // strings, and a swapped pair would still compile.
  return {notificationId, title, subtitle, body, categoryIdentifier, data, showBadge,
          channelName, channelDescription, largeIconId, smallIconId};
}

// Reads the list afresh on each call; nothing saved gives an empty list. Entries skipped here
// disappear from the file at the next Store.
std::vector<DesktopNotificationRegistrar::Entry> DesktopNotificationRegistrar::Schedule() const {
  std::vector<Entry> entries;
  const auto saved = eng::SaveStore::Shared().Load(ScheduleKey, std::vector<nlohmann::json>{}, FilePath);
  for (const nlohmann::json& item : saved) {
    // The json value() lookups below throw on anything but an object.
    if (!item.is_object()) continue;
    Entry e{item.value("category", ""), item.value("title", ""), item.value("body", ""), item.value("data", ""), {}};
    auto when = eng::DateTime::Parse(item.value("fire", ""));
    if (!when) continue;  // a damaged entry is dropped
    e.fireDate = *when;
    entries.push_back(std::move(e));
  }
  return entries;
}

DesktopNotificationRegistrar::DesktopNotificationRegistrar(std::unique_ptr<eng::DesktopNotifier> notifier)
    : _notifier(std::move(notifier)) {
  if (!_notifier) _notifier = eng::DesktopNotifier::Create({.appName = AppName});
}

// Replaces the whole saved list and works out the earliest date again. The keys written here must
// match those Schedule reads.
void DesktopNotificationRegistrar::Store(const std::vector<Entry>& entries) {
  std::vector<nlohmann::json> saved;
  // Max stands for nothing scheduled: an empty list leaves it in place, and ShowDueIfAny then
  // returns without reading the file.
  _nextDue = eng::DateTime::Max();
  for (const Entry& e : entries) {
    saved.push_back({{"category", e.category}, {"title", e.title}, {"body", e.body}, {"data", e.data}, {"fire", e.fireDate.ToText()}});
    _nextDue = std::min(_nextDue, e.fireDate);
  }
  eng::SaveStore::Shared().Save(ScheduleKey, saved, FilePath);
}

// Adds to whatever the category already has, so callers wanting a single schedule reset the
// category first. Title and body are stored as text keys, not as finished wording.
void DesktopNotificationRegistrar::RegisterNotification(const NotificationInfo& info, const NotificationTimeInfo& time) {
  std::vector<Entry> entries = Schedule();
  // Expands repeats into separate entries: 3 showings from 09:00 at 3600 seconds become 09:00,
  // 10:00 and 11:00. NotificationTimeInfo's constructor raises a count below 1 to 1.
  for (int32_t i = 0; i < time.TimesToShowCount; ++i)
    entries.push_back({info.CategoryIdentifier, info.Title, info.Body, info.Data,
                       time.FireDate.AddSeconds(time.RepeatIntervalSeconds * i)});
  Store(entries);
}

void DesktopNotificationRegistrar::ResetCategory(const std::string& categoryId) {
  std::vector<Entry> entries = Schedule();
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.category == categoryId; }),
                entries.end());
  Store(entries);
}

void DesktopNotificationRegistrar::OnApplicationFocused(bool hasFocus) {
  if (hasFocus) ShowDue();
}

// Splits the schedule into future entries, which are kept, and due ones, which are shown and
// dropped. An entry dated exactly now is due.
int DesktopNotificationRegistrar::ShowDue() {
  std::vector<Entry> entries = Schedule();
  const eng::DateTime now = eng::DeviceClock::Now();
  int shown = 0;
  std::vector<Entry> left;
  std::vector<std::string> categoriesShown;
  _nextDue = eng::DateTime::Max();
  for (Entry& e : entries) {
    if (e.fireDate > now) {
      _nextDue = std::min(_nextDue, e.fireDate);
      left.push_back(std::move(e));
      continue;
    }
    // Counted before the duplicate check: three due entries of one category return 3 but show one
    // notification and raise one event.
    ++shown;
    // Several showings of one reminder due at once (a long absence) reach the desktop as one.
    if (std::find(categoriesShown.begin(), categoriesShown.end(), e.category) != categoriesShown.end()) continue;
    categoriesShown.push_back(e.category);
    // Worded when it shows, so a player who changed language reads their own.
    eng::DesktopNotification notification{UiTexts::Get(e.title), UiTexts::Get(e.body)};
    _notifier->Show(notification, [title = notification.title](eng::DesktopNotifyResult result) {
      if (result == eng::DesktopNotifyResult::Shown) eng::Log::Info("Notification shown: " + title);
    });
    RuntimePushDetected.Raise(e.category, e.data);
  }
  // With nothing due the saved list is unchanged, so no write is needed; _nextDue was already
  // refreshed in the loop.
  if (shown > 0) Store(left);
  return shown;
}

int DesktopNotificationRegistrar::ShowDueIfAny() {
  // Min means the schedule has not been looked at yet, so the first call goes on to ShowDue, which
  // reads it and sets the real date.
  if (_nextDue != eng::DateTime::Min() && eng::DeviceClock::Now() < _nextDue) return 0;
  return ShowDue();
}

NotificationManager* NotificationManager::I() { return g_first; }

void NotificationManager::SetRegistrarFactory(std::function<std::unique_ptr<INotificationRegistrar>()> factory) {
  Factory() = std::move(factory);
}

void NotificationManager::Describe(eng::Fields& f) { f("localCategories", localCategories); }

void NotificationManager::OnCreated() {
  // A later manager does not displace the first, so I() keeps its answer while that one lives.
  if (!g_first) g_first = this;
  _localCategoriesInfo.clear();
  for (const auto& category : localCategories)
    if (category) _localCategoriesInfo.push_back(category->GetInfo());
  // The factory is consulted only here; setting another one later does not change a manager that
  // already exists.
  _notificationRegistrar = Factory() ? Factory()() : std::make_unique<DesktopNotificationRegistrar>();
  _forwarding.push_back(_notificationRegistrar->AppLaunchFromPushDetected.Add(
      [this](std::string id, std::string data) { AppLaunchFromPushDetected.Raise(id, data); }));
  _forwarding.push_back(_notificationRegistrar->RuntimePushDetected.Add(
      [this](std::string id, std::string data) { RuntimePushDetected.Raise(id, data); }));
  // Called after the forwarding is attached, so events raised during Initialize still reach this
  // manager's listeners.
  _notificationRegistrar->Initialize();
}

void NotificationManager::OnDestroyed() {
  // Detached before Dispose, so nothing the registrar raises while closing is forwarded from a
  // manager being destroyed.
  _forwarding.clear();
  if (_notificationRegistrar) _notificationRegistrar->Dispose();
  if (g_first == this) g_first = nullptr;
}

void NotificationManager::OnFocusChanged(bool hasFocus) { _notificationRegistrar->OnApplicationFocused(hasFocus); }

// Returns the first category with this id; an unknown id logs a warning and gives an info with
// empty fields.
NotificationInfo NotificationManager::GetNotificationInfo(const std::string& categoryId) const {
  for (const NotificationInfo& info : _localCategoriesInfo)
    if (info.CategoryIdentifier == categoryId) return info;
  eng::Log::Warning("Trying to find category: " + categoryId + " that doesn't exist in config");
  return {};
}

void NotificationManager::RegisterNotification(const std::string& categoryId, const NotificationTimeInfo& timeInfo) {
  _notificationRegistrar->RegisterNotification(GetNotificationInfo(categoryId), timeInfo);
}

void NotificationManager::ClearPushCategoryData(const std::string& categoryId) { _notificationRegistrar->ResetCategory(categoryId); }

void NotificationManager::CheckAppLaunchFromPush() { _notificationRegistrar->CheckAppLaunchFromPush(); }

ENG_ASSET(NotificationData);
ENG_COMPONENT(NotificationManager);

}  // namespace game
