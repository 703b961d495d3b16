/*
 * Runs WebRequest::Get against a scripted server on the loopback interface. CannedServer answers
 * connections on its own thread while the test's thread starts the request and pumps MainThread
 * until the callback has run. The server records request lines under a mutex, since both threads
 * touch them. A test passes one canned response per expected connection, so a followed redirect
 * needs two. GetAndPump also checks that the callback waits for the pump and runs on the thread
 * that pumps.
 */
#include "engine/platform/WebRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"

namespace eng {
namespace {

// A server on 127.0.0.1 answering each connection, in turn, with the next canned response,
// then closing it; "{url}" in a response reads as the server's own address. Never reaches
// beyond the machine.
class CannedServer {
 public:
  explicit CannedServer(std::vector<std::string> responses) : _responses(std::move(responses)) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, so parallel runs do not collide; getsockname then
    // reads back which one it chose.
    address.sin_port = 0;
    ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_listener, 4);
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, when the socket is already listening. A client may connect as soon as the
    // constructor returns, because the connection queues until Serve accepts it.
    _thread = std::thread([this] { Serve(); });
  }
  ~CannedServer() {
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    // A test may use fewer connections than there are responses, leaving Serve blocked in accept.
    // Shutting the listener down first makes that accept fail and Serve return; joining before
    // that would wait forever.
    _thread.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }
  int Served() const { return _served.load(); }
  std::vector<std::string> RequestLines() const {
    std::lock_guard lock(_mutex);
    return _requestLines;
  }

 private:
  void Serve() {
    for (const std::string& response : _responses) {
      const int client = ::accept(_listener, nullptr, nullptr);
      if (client < 0) return;
      // Read the request head before answering.
      std::string request;
      char buffer[1024];
      // TCP may deliver the head in pieces, so reading goes on until the blank line that ends it,
      // or until the peer closes or an error occurs.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      {
        std::lock_guard lock(_mutex);
        _requestLines.push_back(request.substr(0, request.find("\r\n")));
      }
      std::string text = response;
      // "{url}" is five characters long and its replacement does not contain it, so the loop ends.
      // "Location: {url}/new" becomes the server's address followed by /new. Answer computes
      // Content-Length before this step, so the placeholder belongs in headers and not in a body.
      for (size_t at; (at = text.find("{url}")) != std::string::npos;) text.replace(at, 5, Url(""));
      ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
      ::close(client);
      ++_served;
    }
  }

  std::vector<std::string> _responses;
  int _listener = -1;
  int _port = 0;
  std::thread _thread;
  std::atomic<int> _served{0};
  mutable std::mutex _mutex;
  std::vector<std::string> _requestLines;
};

// Each header in extra must end with its own CRLF, because the CRLF added after it forms the blank
// line before the body.
std::string Answer(const std::string& statusLine, const std::string& body, const std::string& extra = {}) {
  return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// Starts a GET and pumps the main thread until it answers. The deadline only keeps a broken
// build from hanging; it measures nothing.
std::optional<WebResponse> GetAndPump(const std::string& url, const WebGetOptions& options = {}) {
  std::optional<WebResponse> answer;
  const std::thread::id mainThread = std::this_thread::get_id();
  bool onMainThread = false;
  WebRequest::Get(url, [&](const WebResponse& r) {
    // The response arrives by reference, so it is copied to outlive the callback.
    answer = r;
    onMainThread = std::this_thread::get_id() == mainThread;
  }, options);
  // Nothing answers before the pump, even when the request fails at once.
  EXPECT_FALSE(answer.has_value());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    MainThread::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(onMainThread);
  return answer;
}

TEST(WebRequest, AnswersTheBodyOnTheMainThreadAfterPump) {
  CannedServer server({Answer("200 OK", R"({"status":"success","country":"DE"})")});
  const auto answer = GetAndPump(server.Url("/json"));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok) << answer->error;
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->text, R"({"status":"success","country":"DE"})");
  // The request must no longer be counted once its callback has run.
  EXPECT_EQ(WebRequest::InFlight(), 0);
}

TEST(WebRequest, FollowsARedirect) {
  CannedServer server({Answer("302 Found", "", "Location: {url}/new\r\n"), Answer("200 OK", "moved here")});
  const auto answer = GetAndPump(server.Url("/old"));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok) << answer->error;
  EXPECT_EQ(answer->text, "moved here");
  // The order shows that the redirect was followed by a second request to the new path, not by
  // repeating the old one.
  EXPECT_EQ(server.RequestLines(), (std::vector<std::string>{"GET /old HTTP/1.1", "GET /new HTTP/1.1"}));
}

TEST(WebRequest, FailuresAnswerEmptyTextAndTheErrorFlag) {
  struct Case {
    const char* name;
    std::vector<std::string> responses;
    std::string path;
    WebGetOptions options;
    const char* error;
  };
  // A relative target: the client has to resolve it against the server's address, which brings it
  // back to the same path.
  const std::string loop = "Location: /again\r\n";
  // With a limit of 2 redirects, the loop row needs three responses: the first request and two
  // followed redirects each get a 302, and the third 302 exceeds the limit. In the last row a body
  // of 5000 bytes meets a limit of 1000.
  const Case cases[] = {
      {"HTTP error status", {Answer("404 Not Found", "no such page")}, "/missing", {}, "HTTP status 404"},
      {"too many redirects",
       {Answer("302 Found", "", loop), Answer("302 Found", "", loop), Answer("302 Found", "", loop)},
       "/again", WebGetOptions{10.0f, 2, 1 << 20}, "redirect"},
      {"redirect to a file", {Answer("302 Found", "", "Location: file:///etc/passwd\r\n")}, "/x", {}, ""},
      {"answer too large", {Answer("200 OK", std::string(5000, 'x'))}, "/big", WebGetOptions{10.0f, 3, 1000},
       "larger than 1000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CannedServer server(c.responses);
    LogCapture log;
    const auto answer = GetAndPump(server.Url(c.path), c.options);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    // The 404 answer does carry a body, but a failed request must not pass it on as text.
    EXPECT_TRUE(answer->text.empty());
    EXPECT_NE(answer->error.find(c.error), std::string::npos) << answer->error;
    // Only the prefix is compared, since the port differs from run to run.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "WebRequest: GET http://127.0.0.1:"));
  }
}

TEST(WebRequest, ARefusedPortFails) {
  // A port that was just free: bind, note it, close.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  // With the probe closed nobody listens on that port, so the connection is refused.
  const auto answer = GetAndPump("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_TRUE(answer->text.empty());
  // Status 0 means that no HTTP reply arrived, unlike a 404, where the server did answer.
  EXPECT_EQ(answer->status, 0);
  EXPECT_FALSE(answer->error.empty());
}

TEST(WebRequest, AddressesOtherThanHttpAreRefusedWithoutAFetch) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "gopher://x", ""}) {
    SCOPED_TRACE(url);
    LogCapture log;
    // A refusal takes the same route as a real answer: the callback still runs, and only during a
    // pump.
    const auto answer = GetAndPump(url);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_TRUE(answer->text.empty());
    // A refused address is logged as an error, whereas a fetch that fails is logged as a warning.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "WebRequest: refused"));
  }
}

}  // namespace
}  // namespace eng
