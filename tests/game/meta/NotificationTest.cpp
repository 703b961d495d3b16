// Local notifications: the desktop schedule kept in the save store and shown once due, the
// manager's look-up by category, and what the game schedules.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/meta/notifications/NotificationManager.h"
#include "tests/game/meta/MetaTestWorld.h"

namespace game::testing {
namespace {

class RecordingRegistrar : public INotificationRegistrar {
 public:
  struct Call {
    std::string category;
    std::string fire;
    int times;
  };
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
  ~NotificationTest() override { NotificationManager::SetRegistrarFactory(nullptr); }
  NotificationManager* MakeManager(const char* name) {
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
  first->RegisterNotification("nope", NotificationTimeInfo(eng::DateTime::Min()));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Trying to find category: nope that doesn't exist in config"));
  ASSERT_EQ(RecordingRegistrar::Calls().size(), 2u);
  EXPECT_EQ(RecordingRegistrar::Calls()[0].category, "daily");
  EXPECT_EQ(RecordingRegistrar::Calls()[0].fire, "2027-01-03T09:00:00");
  EXPECT_EQ(RecordingRegistrar::Calls()[1].category, "");  // an empty info
}

TEST_F(NotificationTest, TheDesktopScheduleSurvivesARestartAndShowsEachDueOneOnce) {
  {
    DesktopNotificationRegistrar desktop;
    NotificationInfo info;
    info.CategoryIdentifier = "idle";
    info.Title = "Full";
    desktop.RegisterNotification(info, NotificationTimeInfo(eng::DeviceClock::Now().AddSeconds(3600), 3, 3600));
    info.CategoryIdentifier = "daily";
    desktop.RegisterNotification(info, NotificationTimeInfo(eng::DeviceClock::Now().AddSeconds(600)));
    EXPECT_EQ(desktop.Schedule().size(), 4u);
    desktop.ResetCategory("daily");
    EXPECT_EQ(desktop.Schedule().size(), 3u);
  }
  Restart();
  DesktopNotificationRegistrar desktop;
  EXPECT_EQ(desktop.ShowDue(), 0);
  AdvanceHours(2.5);
  eng::LogCapture log;
  EXPECT_EQ(desktop.ShowDue(), 2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Notification: Full"));
  EXPECT_EQ(desktop.ShowDue(), 0);
  EXPECT_EQ(desktop.Schedule().size(), 1u);
}

}  // namespace
}  // namespace game::testing
