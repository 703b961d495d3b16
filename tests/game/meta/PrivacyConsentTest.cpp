// The consent check against a location service that answers late or not at all: the popup
// is shown once the wait runs out, and an answer that comes after that changes nothing. The
// service is a server on 127.0.0.1 that holds each request until the test lets it answer;
// the wait is counted in the scene's fixed real steps, so the test takes no real seconds.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/LocationManager.h"
#include "game/core/RemoteManager.h"
#include "game/core/SingletonSupport.h"
#include "game/meta/privacy/PrivacyPolicyManager.h"
#include "game/meta/privacy/PrivacyPolicyPopup.h"
#include "game/ui/ScreensManager.h"
#include "tests/engine/platform/TempFolder.h"

namespace game::testing {
namespace {

// Takes one request and answers it with the given JSON body only when told to.
class HeldLocationServer {
 public:
  HeldLocationServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_listener, 4);
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }
  ~HeldLocationServer() {
    Answer("");
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    _thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/geo"; }
  bool Asked() const { return _asked; }
  void Answer(const std::string& body) {
    {
      std::lock_guard lock(_mutex);
      if (_body) return;
      _body = body;
    }
    _release.notify_all();
  }

 private:
  void Serve() {
    const int client = ::accept(_listener, nullptr, nullptr);
    if (client < 0) return;
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    _asked = true;
    std::string body;
    {
      std::unique_lock lock(_mutex);
      _release.wait(lock, [this] { return _body.has_value(); });
      body = *_body;
    }
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n\r\n" + body;
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::close(client);
  }

  int _listener = -1;
  int _port = 0;
  std::thread _thread;
  std::atomic<bool> _asked{false};
  std::mutex _mutex;
  std::condition_variable _release;
  std::optional<std::string> _body;
};

// A fresh install with the shipped consent popup and settings, the country asked of `server`.
class ConsentRun {
 public:
  explicit ConsentRun(HeldLocationServer& server) {
    eng::DataFolder::SetOverride(_data.Path());
    eng::Device::SetNetworkReachableOverride(true);
    _location.uri = server.Url();
    _location.defaultValue = {"fail", ""};
    LocationManager::Instance().locationRemoteSettings = &_location;
    screens = &ScreensManager::Instance();
    popup = screens->GetScreen<PrivacyPolicyPopup>();
    _counted = privacy().OnAccepted.Add([this] { ++accepted; });
  }
  ~ConsentRun() {
    _counted = {};
    SingletonRegistry::ResetAll();
    eng::Device::ClearNetworkReachableOverride();
    eng::DataFolder::ClearOverride();
  }
  PrivacyPolicyManager& privacy() { return PrivacyPolicyManager::Instance(); }
  float Timeout() { return privacy().Settings()->locationTimeout; }
  // Real seconds of frames at the scene's fixed step.
  void Play(float seconds) { world.Step(static_cast<int>(seconds * 60.0f), 1.0f / 60.0f); }
  // Frames until the posted web answer has been taken; the deadline only keeps a broken build
  // from hanging.
  bool AwaitAnswer() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (RemoteManager::Instance().PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
      world.Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return RemoteManager::Instance().PendingCount() == 0;
  }
  // Until the server holds the request (the download starts on a worker thread).
  static bool AwaitAsked(const HeldLocationServer& server) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!server.Asked() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server.Asked();
  }
  void Accept() {
    popup->acceptToggle->SetIsOn(true);
    popup->acceptButton->Press();
    Play(0.5f);
  }

  eng::TestWorld world;
  ScreensManager* screens = nullptr;
  PrivacyPolicyPopup* popup = nullptr;
  int accepted = 0;

 private:
  eng::testing::TempFolder _data;
  LocationRemoteSettings _location;
  eng::Subscription _counted;
};

TEST(PrivacyConsent, WithoutAnAnswerInTimeThePopupShowsAndALateAnswerChangesNothing) {
  struct Case {
    const char* lateCountry;
    bool acceptBeforeTheAnswer;
  };
  const Case cases[] = {{"US", false}, {"US", true}, {"DE", false}, {"DE", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lateCountry) + (c.acceptBeforeTheAnswer ? ", accepted first" : ", popup still up"));
    HeldLocationServer server;
    ConsentRun run(server);
    eng::LogCapture log;
    run.privacy().CheckPrivacyPolicy();
    ASSERT_TRUE(ConsentRun::AwaitAsked(server));
    run.Play(run.Timeout() - 0.5f);
    EXPECT_TRUE(run.privacy().IsWaitingForLocation());
    EXPECT_FALSE(run.popup->IsActive());
    EXPECT_EQ(run.accepted, 0);

    run.Play(1.0f);
    EXPECT_FALSE(run.privacy().IsWaitingForLocation());
    ASSERT_TRUE(run.popup->IsActive());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no answer from the location service; asking for consent"));
    EXPECT_FALSE(run.popup->acceptButton->IsInteractable());
    EXPECT_EQ(run.accepted, 0);

    if (c.acceptBeforeTheAnswer) run.Accept();
    server.Answer(std::string(R"({"status":"success","country":")") + c.lateCountry + "\"}");
    ASSERT_TRUE(run.AwaitAnswer());
    run.Play(1.0f);
    // Neither let through again nor asked a second time.
    EXPECT_EQ(run.popup->IsActive(), !c.acceptBeforeTheAnswer);
    EXPECT_EQ(run.accepted, c.acceptBeforeTheAnswer ? 1 : 0);
    EXPECT_EQ(run.screens->ShowedPopups().size(), c.acceptBeforeTheAnswer ? 0u : 1u);
    if (!c.acceptBeforeTheAnswer) run.Accept();
    EXPECT_FALSE(run.popup->IsActive());
    EXPECT_EQ(run.accepted, 1);
    EXPECT_TRUE(run.privacy().IsAccepted());
    EXPECT_TRUE(eng::SaveStore::Shared().Load<bool>(PrivacyPolicyManager::AcceptStorageKey, false));
    run.privacy().CheckPrivacyPolicy();  // later starts pass at once
    EXPECT_EQ(run.accepted, 2);
  }
}

// An answer in time decides, and the wait ends with it: no popup comes once the time is up.
TEST(PrivacyConsent, AnAnswerInTimeDecidesAndStopsTheWait) {
  struct Case {
    const char* country;
    bool popup;
  };
  for (const Case& c : {Case{"US", false}, Case{"DE", true}}) {
    SCOPED_TRACE(c.country);
    HeldLocationServer server;
    ConsentRun run(server);
    eng::LogCapture log;
    run.privacy().CheckPrivacyPolicy();
    run.Play(0.5f);
    server.Answer(std::string(R"({"status":"success","country":")") + c.country + "\"}");
    ASSERT_TRUE(run.AwaitAnswer());
    run.Play(run.Timeout() + 1.0f);
    EXPECT_FALSE(run.privacy().IsWaitingForLocation());
    EXPECT_EQ(run.popup->IsActive(), c.popup);
    EXPECT_EQ(run.accepted, c.popup ? 0 : 1);
    EXPECT_FALSE(eng::SaveStore::Shared().HasKey(PrivacyPolicyManager::AcceptStorageKey));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
  }
}

}  // namespace
}  // namespace game::testing
