// The desktop notifier against a real message bus of the test's own: what arrives at a
// notification service, and the quiet nothing where there is no bus, no service, or a
// service that never answers.
#include "engine/platform/DesktopNotifier.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "tests/engine/platform/NotificationBus.h"
#include "tests/engine/platform/TempFolder.h"

namespace eng {
namespace {

// Shows and pumps the main thread until the answer comes. The deadline only keeps a broken
// build from hanging; it measures nothing.
DesktopNotifyResult ShowAndWait(DesktopNotifier& notifier, const DesktopNotification& notification) {
  std::optional<DesktopNotifyResult> result;
  notifier.Show(notification, [&](DesktopNotifyResult r) { result = r; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!result && std::chrono::steady_clock::now() < deadline) {
    MainThread::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(result.has_value()) << "no answer";
  return result.value_or(DesktopNotifyResult::Dropped);
}

class DesktopNotifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testbus::DaemonInstalled()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps.sh)";
    ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
  }
  std::unique_ptr<DesktopNotifier> Notifier(int replyTimeoutMs = 2000) {
    return DesktopNotifier::Create({.appName = "Crowdlock", .busAddress = bus.Address(), .replyTimeoutMs = replyTimeoutMs});
  }

  testbus::PrivateBus bus;
};

TEST_F(DesktopNotifierTest, TitleBodyAndAppNameArriveAsSent) {
  struct Case {
    bool markup;
    const char* title;
    const char* body;
    const char* titleArrived;
    const char* bodyArrived;
  };
  const Case cases[] = {
      {false, "Награда дня готова", "Coins & <gems>", "Награда дня готова", "Coins & <gems>"},
      // A service that reads markup gets the body escaped; the title is plain text either way.
      {true, "Tom & Jerry", "Coins & <gems>", "Tom & Jerry", "Coins &amp; &lt;gems&gt;"},
      // Malformed UTF-8 (a cut sequence, an overlong slash, a surrogate) would abort inside libdbus.
      {false, "cut \xD0", "over\xC0\xAFlong \xED\xA0\x80", "cut \xEF\xBF\xBD",
       "over\xEF\xBF\xBD\xEF\xBF\xBDlong \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    testbus::FakeNotificationService service(bus.Address(), {.markup = c.markup});
    ASSERT_TRUE(service.Ready());
    auto notifier = Notifier();
    LogCapture log;
    EXPECT_EQ(ShowAndWait(*notifier, {c.title, c.body}), DesktopNotifyResult::Shown) << c.title;
    const auto got = service.Notifications();
    ASSERT_EQ(got.size(), 1u) << c.title;
    EXPECT_EQ(got[0].appName, "Crowdlock");
    EXPECT_EQ(got[0].summary, c.titleArrived);
    EXPECT_EQ(got[0].body, c.bodyArrived);
    EXPECT_EQ(got[0].replacesId, 0u);
    EXPECT_EQ(got[0].expireTimeout, -1);  // the desktop's own choice
    EXPECT_TRUE(log.Entries().empty());
  }
}

TEST_F(DesktopNotifierTest, WithNothingToShowOnItSaysSoOnceAndNeverHangs) {
  struct Case {
    const char* what;
    std::string address;
    std::optional<testbus::FakeNotificationService::Options> service;
    DesktopNotifyResult result;
    const char* said;
  };
  char missing[] = "/tmp/crowdlock-nobus-XXXXXX";
  ASSERT_NE(::mkdtemp(missing), nullptr);
  const Case cases[] = {
      {"no bus", std::string("unix:path=") + missing + "/socket", std::nullopt, DesktopNotifyResult::NoBus,
       "the session bus cannot be reached"},
      {"a bus without the service", bus.Address(), std::nullopt, DesktopNotifyResult::NoService,
       "org.freedesktop.DBus.Error.ServiceUnknown"},
      {"a service that never answers", bus.Address(), testbus::FakeNotificationService::Options{.answers = false},
       DesktopNotifyResult::NoService, "org.freedesktop.DBus.Error.NoReply"},
  };
  for (const Case& c : cases) {
    std::optional<testbus::FakeNotificationService> service;
    if (c.service) {
      service.emplace(bus.Address(), *c.service);
      ASSERT_TRUE(service->Ready()) << c.what;
    }
    auto notifier = DesktopNotifier::Create({.appName = "Crowdlock", .busAddress = c.address, .replyTimeoutMs = 200});
    LogCapture log;
    EXPECT_EQ(ShowAndWait(*notifier, {"Title", "Body"}), c.result) << c.what;
    EXPECT_EQ(ShowAndWait(*notifier, {"Again", "Body"}), c.result) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << c.what;
    ASSERT_EQ(log.Count(LogLevel::Info), 1) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.said)) << c.what << ": " << log.Entries()[0].message;
  }
  ::rmdir(missing);
}

TEST_F(DesktopNotifierTest, AServiceThatComesLaterIsFoundAndABusThatGoesIsLeft) {
  std::optional<testbus::PrivateBus> own;
  own.emplace();
  ASSERT_FALSE(own->Address().empty());
  auto notifier = DesktopNotifier::Create({.appName = "Crowdlock", .busAddress = own->Address(), .replyTimeoutMs = 200});
  EXPECT_EQ(ShowAndWait(*notifier, {"Early", ""}), DesktopNotifyResult::NoService);
  {
    testbus::FakeNotificationService service(own->Address(), {});
    ASSERT_TRUE(service.Ready());
    EXPECT_EQ(ShowAndWait(*notifier, {"Late", ""}), DesktopNotifyResult::Shown);
    ASSERT_EQ(service.Notifications().size(), 1u);
    EXPECT_EQ(service.Notifications()[0].summary, "Late");
  }
  own.reset();  // the bus itself goes away, its socket with it
  EXPECT_EQ(ShowAndWait(*notifier, {"Gone", ""}), DesktopNotifyResult::NoBus);
}

// Where the session bus is found, without ever starting one.
TEST(DesktopNotifierAddress, ComesFromTheEnvironmentOrTheUserSocket) {
  testing::TempFolder temp;
  const std::filesystem::path runtime = temp.Path() / "runtime dir";
  std::filesystem::create_directories(runtime);
  const std::string socketPath = (runtime / "bus").string();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    const char* busVariable;  // null: unset
    std::string runtimeDir;   // empty: unset
    std::string expected;
  };
  const std::string escaped = "unix:path=" + temp.Path().string() + "/runtime%20dir/bus";
  const Case cases[] = {
      {"unix:path=/run/user/7/bus", runtime.string(), "unix:path=/run/user/7/bus"},
      {nullptr, runtime.string(), escaped},
      {"", runtime.string(), escaped},
      {nullptr, "", ""},
      {nullptr, temp.Path().string(), ""},  // no socket there
  };
  const char* savedBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::string keepBus = savedBus ? savedBus : "", keepRuntime = savedRuntime ? savedRuntime : "";
  for (const Case& c : cases) {
    if (c.busVariable) ::setenv("DBUS_SESSION_BUS_ADDRESS", c.busVariable, 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!c.runtimeDir.empty()) ::setenv("XDG_RUNTIME_DIR", c.runtimeDir.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(DesktopNotifier::SessionBusAddress(), c.expected) << (c.busVariable ? c.busVariable : "(unset)") << " " << c.runtimeDir;
  }
  if (savedBus) ::setenv("DBUS_SESSION_BUS_ADDRESS", keepBus.c_str(), 1);
  else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (savedRuntime) ::setenv("XDG_RUNTIME_DIR", keepRuntime.c_str(), 1);
  else ::unsetenv("XDG_RUNTIME_DIR");
  ::close(fd);
}

}  // namespace
}  // namespace eng
