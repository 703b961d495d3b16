/*
 * Checks how JSON fetched over HTTP becomes a typed record, when a default answers instead, and
 * how deep links and per-platform values behave. The network tests talk to a small local server on
 * its own thread, while the test thread steps the world until a callback has filled its variable.
 * Request and handler state lives in singletons, so the order of calls inside a test matters: a
 * later request may be answered from an earlier download. The log is captured where a fallback
 * must also be reported.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/content/FieldsJson.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "game/core/DeepLinkHandler.h"
#include "game/core/LocationManager.h"
#include "game/core/MultiPlatformInfo.h"
#include "game/core/RemoteManager.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace game {
namespace {

// A server on 127.0.0.1 that answers every connection with the same JSON body, counting them.
class JsonServer {
 public:
  // No port is set, so it stays 0 and the system picks a free one, which keeps parallel runs from
  // clashing. The socket is already listening before the thread starts, so a request made right
  // after construction waits in the queue instead of being refused.
  explicit JsonServer(std::string body) : _body(std::move(body)) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_listener, 8);
    // The address is read back after the bind because the chosen port is known only then; Url()
    // builds on it.
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }
  // Serve() spends its idle time blocked in accept. Shutting the listener down makes that call
  // fail, which ends the loop, so the join can return. Joining first would wait forever.
  ~JsonServer() {
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    _thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/geo"; }
  int Served() const { return _served; }

 private:
  void Serve() {
    for (;;) {
      int client = ::accept(_listener, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[1024];
      // A request can arrive in several pieces, so reading goes on until the blank line that ends
      // the HTTP headers. If the peer closes or the read fails, the loop stops early.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      // The length tells the client where the body ends, and the close header matches the socket
      // being closed after one answer.
      std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(_body.size()) +
                           "\r\nConnection: close\r\n\r\n" + _body;
      ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      ::close(client);
      ++_served;
    }
  }

  std::string _body;
  int _listener = -1;
  int _port = 0;
  std::thread _thread;
  // Atomic because the server's thread raises it while the test's thread reads it.
  std::atomic<int> _served{0};
};

// Reachability is forced on so that results do not depend on the machine's real network. The
// destructor lifts the override, which is set through a static call and would otherwise outlast
// the test.
class Remote : public testing::ServicesTest {
 protected:
  Remote() { eng::Device::SetNetworkReachableOverride(true); }
  ~Remote() override { eng::Device::ClearNetworkReachableOverride(); }

  // Steps frames until the condition holds; the deadline only keeps a broken build from hanging.
  bool Await(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world.Step(1);
      // Downloads take real time, not frame time; without the pause the loop would burn through
      // frames while the sockets had barely moved.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, so a condition met by the last step before the deadline still counts.
    return done();
  }
};

TEST_F(Remote, ConcurrentRequestsShareOneDownloadAndAnswerInOrder) {
  JsonServer server(R"({"status":"success","country":"DE"})");
  auto& remote = RemoteManager::Instance();
  std::vector<std::string> answers;
  remote.GetRemoteInfo(server.Url(), [&](const std::string& t) { answers.push_back("first " + t); });
  remote.GetRemoteInfo(server.Url(), [&](const std::string& t) { answers.push_back("second " + t); });
  // Neither callback runs inside its own request call; both answers come during the wait below.
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(Await([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[0], R"(first {"status":"success","country":"DE"})");
  EXPECT_EQ(answers[1], R"(second {"status":"success","country":"DE"})");

  // Kept for the run: answered at once, no second download.
  bool again = false;
  // No frame is stepped between this call and the check, so the flag can be set only from inside
  // the call.
  remote.GetRemoteInfo(server.Url(), [&](const std::string&) { again = true; });
  EXPECT_TRUE(again);
  EXPECT_EQ(server.Served(), 1);
}

TEST_F(Remote, WithoutANetworkTheDefaultComesAtOnceAndIsTriedAgainLater) {
  JsonServer server(R"({"status":"success","country":"DE","city":"Berlin"})");
  LocationRemoteSettings settings;
  settings.uri = server.Url();
  // The default carries a country no server here sends, which shows where an answer came from.
  settings.defaultValue = {"fail", "??"};

  eng::Device::SetNetworkReachableOverride(false);
  // Empty means the callback has not run, which a plain record could not tell apart from a blank
  // answer.
  std::optional<GeoDataInfo> answer;
  RemoteUtils::GetRemoteInfo<GeoDataInfo>(settings, [&](GeoDataInfo info) { answer = info; });
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->country, "??");

  eng::Device::SetNetworkReachableOverride(true);
  answer.reset();
  eng::LogCapture log;
  RemoteUtils::GetRemoteInfo<GeoDataInfo>(settings, [&](GeoDataInfo info) { answer = info; });
  ASSERT_TRUE(Await([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->IsSuccess());
  EXPECT_EQ(answer->ToString(), "Country: DE, Success: True");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);  // fields the record lacks are ignored
}

TEST_F(Remote, BadAddressesAndBadAnswersFallBackToTheDefault) {
  struct Case {
    std::string uri;
    std::string body;
    const char* message;
  };
  JsonServer notJson("<html>busy</html>");
  JsonServer notObject("[1, 2]");
  // Under the download cap, deep enough to overflow the stack of whatever walks it.
  JsonServer deep("{\"status\":\"success\",\"country\":" + std::string(100000, '[') + std::string(100000, ']') +
                  "}");
  // Each row pairs an address with a piece of the log message expected for it. The first, fourth
  // and fifth reach a server and fail on the body; the second and third fail on the address
  // itself.
  const Case cases[] = {
      {deep.Url(), "", "nested deeper than"},
      {"file:///etc/passwd", "", "is not an http or https address"},
      {"", "", "is not an http or https address"},
      {notJson.Url(), "", "is not a JSON object"},
      {notObject.Url(), "", "is not a JSON object"},
  };
  for (const auto& c : cases) {
    LocationRemoteSettings settings;
    settings.uri = c.uri;
    settings.defaultValue = {"fail", "XX"};
    eng::LogCapture log;
    std::optional<GeoDataInfo> answer;
    RemoteUtils::GetRemoteInfo<GeoDataInfo>(settings, [&](GeoDataInfo info) { answer = info; });
    // The condition is tested before the first step, so rows answered at once pass through without
    // running a frame.
    ASSERT_TRUE(Await([&] { return answer.has_value(); })) << c.uri;
    EXPECT_EQ(answer->country, "XX") << c.uri;
    EXPECT_FALSE(answer->IsSuccess());
    // Either level will do, but there must be exactly one entry: a silent fallback fails, and so
    // does a doubly reported one.
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 1) << c.uri;
    bool said = false;
    for (const auto& e : log.Entries()) said = said || e.message.find(c.message) != std::string::npos;
    EXPECT_TRUE(said) << c.uri;
  }
}

// With no settings there is no default to hand out, so status and country are both empty, and the
// callback still runs within the call.
TEST_F(Remote, LocationWithoutSettingsAnswersABlankRecord) {
  std::optional<GeoDataInfo> answer;
  LocationManager::Instance().GetGeographicalCoordinates([&](GeoDataInfo info) { answer = info; });
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->IsSuccess());
  EXPECT_EQ(answer->ToString(), "Country: , Success: False");
}

// Counts both calls separately, so a reward that is collected but not used, or used twice, shows
// up.
class CountingReward : public eng::Asset, public IDeepLinkReward {
 public:
  void Collect() override { ++collected; }
  void Use() override { ++used; }
  int collected = 0;
  int used = 0;
};

// The first call pays and stores a flag under the key plus a suffix, here
// summer_gift_deeplink_collected. The second call finds the link already paid, and the unknown key
// matches no link, so both counts stay at 1.
TEST_F(Remote, ADeepLinkPaysOncePerInstallation) {
  CountingReward reward;
  ResourceDeepLinkImplementation link;
  link._key = "summer_gift";
  link._reward = &reward;
  auto& handler = DeepLinkHandler::Instance();
  handler._implementations.emplace_back(&link);

  handler.HandleDeepLink("summer_gift");
  handler.HandleDeepLink("summer_gift");
  handler.HandleDeepLink("unknown");
  EXPECT_EQ(reward.collected, 1);
  EXPECT_EQ(reward.used, 1);
  EXPECT_TRUE(eng::SaveStore::Shared().Load<bool>("summer_gift_deeplink_collected", false));
}

// Per-platform values as a settings file gives them: the game runs the Android entry, and a
// file that gives only the other platform's value does not leak it into the game.
struct PlatformProbeSettings {
  MultiPlatformIntInfo count;
  MultiPlatformFloatInfo delay;
  MultiPlatformStringInfo unit;
  void Describe(eng::Fields& f) {
    f("count", count);
    f("delay", delay);
    f("unit", unit);
  }
};

TEST(MultiPlatformInfoTest, TheAndroidValueIsUsed) {
  struct Case {
    const char* json;
    int count;
    float delay;
    const char* unit;
    int errors;
  };
  // A missing Android value is no error and leaves the zero or empty value. One of the wrong type,
  // \"three\" for an integer, counts as one error and also leaves 0; the 7 of the other platform
  // is not taken in its place.
  const Case cases[] = {
      {R"({"count": {"_android": 3, "_ios": 7}, "delay": {"_android": 0.5, "_ios": 2},
           "unit": {"_android": "ca-app-droid", "_ios": "ca-app-ios"}})", 3, 0.5f, "ca-app-droid", 0},
      {R"({"count": {"_ios": 7}, "delay": {"_ios": 2}, "unit": {"_ios": "ca-app-ios"}})", 0, 0.0f, "", 0},
      {R"({"count": {"_android": "three", "_ios": 7}})", 0, 0.0f, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    PlatformProbeSettings settings;
    eng::LogCapture log;
    EXPECT_EQ(eng::LoadFromJson(settings, nlohmann::json::parse(c.json), "Settings/Ads.asset"), c.errors);
    EXPECT_EQ(settings.count.Value(), c.count);
    EXPECT_FLOAT_EQ(settings.delay.Value(), c.delay);
    EXPECT_EQ(settings.unit.Value(), c.unit);
    if (c.errors) {
      EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Settings/Ads.asset"));
    }
  }
}

}  // namespace
}  // namespace game
