// Local notifications: the desktop schedule kept in the save store and shown once due, the
// manager's look-up by category, and what the game schedules.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/meta/daily/DailyRewardManager.h"
#include "game/meta/notifications/MetaNotifications.h"
#include "game/meta/notifications/NotificationManager.h"
#include "game/services/LocalizationManager.h"
#include "tests/engine/platform/NotificationBus.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/meta/MetaTestWorld.h"

namespace game::testing {
namespace {

// Checks reminders at three depths: the manager alone, with a registrar that only records what it
// is handed; the desktop registrar, with a notifier that records what would be shown; and the
// running game, against a notification service on a private bus. Reminders fall due by the
// overridden device clock, which the tests move by hand, while real time passes only where a test
// waits for the desktop side to answer. Registrar factory, environment and overrides are
// process-wide, so fixtures and guards put them back after a test.
class RecordingRegistrar : public INotificationRegistrar {
 public:
  struct Call {
    std::string category;
    std::string fire;
    int times;
  };
  // The list is static because the factory gives the registrar away and the test keeps no pointer
  // to it. It outlives the registrar, so a test clears it before use.
  static std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
  }
  void RegisterNotification(const NotificationInfo& info, const NotificationTimeInfo& time) override {
    Calls().push_back({info.CategoryIdentifier, time.FireDate.ToText(), time.TimesToShowCount});
  }
  void ResetCategory(const std::string&) override {}
};

class NotificationTest : public MetaTest {
 protected:
  // The factory is static too; without this, later tests would get the recording registrar.
  ~NotificationTest() override { NotificationManager::SetRegistrarFactory(nullptr); }
  // The node stays inactive while the component is added, so the manager already has its
  // categories when it is activated.
  NotificationManager* MakeManager(const char* name) {
    // The manager gets a raw pointer and the fixture owns the data. Holding it by unique_ptr keeps
    // that address valid when a second manager makes the vector grow.
    NotificationData* data = categories.emplace_back(std::make_unique<NotificationData>()).get();
    data->categoryIdentifier = "daily";
    data->title = "Daily";
    eng::Node* node = world.CreateNode(name);
    node->SetActive(false);
    auto* manager = node->AddComponent<NotificationManager>();
    manager->localCategories = {data};
    node->SetActive(true);
    return manager;
  }
  std::vector<std::unique_ptr<NotificationData>> categories;
};

TEST_F(NotificationTest, AShowingCountBelowOneShowsOnce) {
  for (int times : {-3, 0, 1}) EXPECT_EQ(NotificationTimeInfo(eng::DateTime::Min(), times).TimesToShowCount, 1) << times;
  EXPECT_EQ(NotificationTimeInfo(eng::DateTime::Min(), 4).TimesToShowCount, 4);
}

TEST_F(NotificationTest, TheFirstManagerStaysAndUnknownCategoriesAreReported) {
  NotificationManager::SetRegistrarFactory([] { return std::make_unique<RecordingRegistrar>(); });
  RecordingRegistrar::Calls().clear();
  NotificationManager* first = MakeManager("First");
  MakeManager("Second");
  EXPECT_EQ(NotificationManager::I(), first);
  first->RegisterNotification("daily", NotificationTimeInfo(*eng::DateTime::Parse("2027-01-03T09:00:00"), 0));
  eng::LogCapture log;
  // An unknown category is not dropped: it logs a warning and still reaches the registrar with a
  // default info, hence two recorded calls below.
  first->RegisterNotification("nope", NotificationTimeInfo(eng::DateTime::Min()));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Trying to find category: nope that doesn't exist in config"));
  ASSERT_EQ(RecordingRegistrar::Calls().size(), 2u);
  EXPECT_EQ(RecordingRegistrar::Calls()[0].category, "daily");
  EXPECT_EQ(RecordingRegistrar::Calls()[0].fire, "2027-01-03T09:00:00");
  EXPECT_EQ(RecordingRegistrar::Calls()[1].category, "");  // an empty info
}

// What the registrar hands to the desktop.
class RecordingNotifier : public eng::DesktopNotifier {
 public:
  // Keeps a reference, so the list must outlive the notifier. That lets the registrars before and
  // after the restart add to the same list.
  explicit RecordingNotifier(std::vector<eng::DesktopNotification>& shown) : _shown(shown) {}
  // Reports success before returning, so the outcome can be checked right after the call; the
  // callback may be empty.
  void Show(const eng::DesktopNotification& notification, Callback done) override {
    _shown.push_back(notification);
    if (done) done(eng::DesktopNotifyResult::Shown);
  }

 private:
  std::vector<eng::DesktopNotification>& _shown;
};

TEST_F(NotificationTest, TheDesktopScheduleSurvivesARestartAndShowsEachDueOneOnce) {
  std::vector<eng::DesktopNotification> shown;
  {
    DesktopNotificationRegistrar desktop(std::make_unique<RecordingNotifier>(shown));
    NotificationInfo info;
    info.CategoryIdentifier = "idle";
    info.Title = "Full";
    // Three showings an hour apart, at 11:00, 12:00 and 13:00, take three places in the schedule;
    // the daily one at 10:10 makes four.
    desktop.RegisterNotification(info, NotificationTimeInfo(eng::DeviceClock::Now().AddSeconds(3600), 3, 3600));
    info.CategoryIdentifier = "daily";
    info.Title = "Ready";
    desktop.RegisterNotification(info, NotificationTimeInfo(eng::DeviceClock::Now().AddSeconds(600)));
    EXPECT_EQ(desktop.Schedule().size(), 4u);
    desktop.ResetCategory("daily");
    EXPECT_EQ(desktop.Schedule().size(), 3u);
    // The info still holds the daily texts, so this puts the daily reminder back, now at 10:30.
    desktop.RegisterNotification(info, NotificationTimeInfo(eng::DeviceClock::Now().AddSeconds(1800)));
  }
  Restart();
  DesktopNotificationRegistrar desktop(std::make_unique<RecordingNotifier>(shown));
  EXPECT_EQ(desktop.ShowDue(), 0);
  EXPECT_EQ(desktop.ShowDueIfAny(), 0);
  // The clock reads 12:30: 10:30, 11:00 and 12:00 have passed and 13:00 is left. The return value
  // counts those three showings, though the notifier is called only twice.
  AdvanceHours(2.5);
  eng::LogCapture log;
  // Two idle showings and the daily one have come due: the desktop gets each reminder once.
  EXPECT_EQ(desktop.ShowDueIfAny(), 3);
  ASSERT_EQ(shown.size(), 2u);
  // The idle reminder comes first although the daily one was due earlier, at 10:30 against 11:00.
  EXPECT_EQ(shown[0].title, "Full");  // a key without a text reads as itself
  EXPECT_EQ(shown[1].title, "Ready");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Notification shown: Full"));
  EXPECT_EQ(desktop.ShowDue(), 0);
  EXPECT_EQ(desktop.Schedule().size(), 1u);
  AdvanceHours(1);
  EXPECT_EQ(desktop.ShowDueIfAny(), 1);
  EXPECT_EQ(shown.size(), 3u);
}

// An environment variable set for one test and put back after it.
class ScopedEnv {
 public:
  // The old value is copied, since setenv may invalidate what getenv returned. A null value unsets
  // the variable, and the optional keeps "was unset" apart from "was empty".
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old) ::setenv(_name, _old->c_str(), 1);
    else ::unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

// The shipped reminders in the running game, on a session bus of the test's own.
class DesktopReminderTest : public ::testing::Test {
 protected:
  DesktopReminderTest() {
    eng::DataFolder::SetOverride(data.Path());
    eng::DeviceClock::SetOverride(*eng::DateTime::Parse("2027-01-02T10:00:00"));
  }
  // Services go first, while the data folder and clock they ran with are still in force.
  ~DesktopReminderTest() override {
    SingletonRegistry::ResetAll();
    eng::Device::SetLanguageOverride("");
    eng::DeviceClock::ClearOverride();
    eng::DataFolder::ClearOverride();
  }
  // A skip or a failed assertion here keeps the test body from running, also for the test that
  // goes without a session bus.
  void SetUp() override {
    if (!testbus::DaemonInstalled()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps.sh)";
    ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
  }
  // Real seconds of frames, a second at a time.
  void PlaySeconds(int seconds) { world.Step(seconds, 1.0f); }

  eng::testing::TempFolder data;
  testbus::PrivateBus bus;
  eng::TestWorld world;
};

TEST_F(DesktopReminderTest, TheDailyReminderShowsOnTheDesktopInThePlayersLanguageWhileTheGameRuns) {
  // Set before any game service is created, so that the game finds the private bus and not the
  // user's own.
  ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
  testbus::FakeNotificationService desktop(bus.Address(), {});
  ASSERT_TRUE(desktop.Ready());
  eng::Device::SetLanguageOverride("ru");
  LocalizationManager::Shared();

  MetaNotifications::Instance().DummyCall();
  DailyRewardManager::Instance().RewardClaimed();  // the next one waits from tomorrow 09:00
  PlaySeconds(2 * MetaNotifications::DueCheckSeconds);
  EXPECT_EQ(desktop.Calls(), 0);

  // Now 10:00 on the 3rd, an hour past the reminder's 09:00.
  eng::DeviceClock::Advance(24 * 3600);
  eng::LogCapture log;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);  // a broken build only
  // Frames drive the game's due check, and the short sleeps give the bus real time to deliver. The
  // deadline uses the steady clock, which the device clock override does not touch.
  while (desktop.Notifications().empty() && std::chrono::steady_clock::now() < deadline) {
    PlaySeconds(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto shown = desktop.Notifications();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].appName, "Crowdlock");
  EXPECT_EQ(shown[0].summary, "Награда дня готова");
  EXPECT_EQ(shown[0].body, "Заходите за сегодняшним подарком");
  PlaySeconds(2 * MetaNotifications::DueCheckSeconds);
  EXPECT_EQ(desktop.Notifications().size(), 1u);  // once
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Notification shown: Награда дня готова"));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);
}

// As in CI: no session bus at all. A due reminder at start costs one line and nothing else.
TEST_F(DesktopReminderTest, WithoutASessionBusADueReminderIsOneInfoLine) {
  ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", nullptr);
  // Clearing the address alone is not enough, as a session bus can also be found through its
  // socket in the runtime directory.
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  MetaNotifications::Instance().DummyCall();
  DailyRewardManager::Instance().RewardClaimed();
  // A frame runs before the services are dropped, as in MetaTest's Restart, so that what is saved
  // at its end is kept.
  world.Step(1);
  SingletonRegistry::ResetAll();  // a restart the next day
  eng::DeviceClock::Advance(24 * 3600);
  eng::LogCapture log;
  MetaNotifications::Instance().DummyCall();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);  // a broken build only
  while (!log.Contains(eng::LogLevel::Info, "Desktop notifications") && std::chrono::steady_clock::now() < deadline) {
    PlaySeconds(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Further due checks run here, so a line repeated at each check would show up in the comparison
  // below.
  PlaySeconds(2 * MetaNotifications::DueCheckSeconds);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);
  std::vector<std::string> said;
  for (const eng::LogEntry& e : log.Entries())
    if (e.message.find("otification") != std::string::npos) said.push_back(e.message);
  EXPECT_EQ(said, std::vector<std::string>{"Desktop notifications: no session bus; none are shown"});
  // The due one is gone; tomorrow's is waiting.
  std::vector<eng::DesktopNotification> unused;
  // A new registrar reads the stored schedule. The result is a copy, so it outlives the temporary
  // registrar.
  const auto left = DesktopNotificationRegistrar(std::make_unique<RecordingNotifier>(unused)).Schedule();
  ASSERT_EQ(left.size(), 1u);
  // From 10:00 on the 3rd, the next 09:00 is on the 4th.
  EXPECT_EQ(left[0].fireDate.ToText(), "2027-01-04T09:00:00");
}

}  // namespace
}  // namespace game::testing
