#pragma once
// WebRequest: a web GET that runs on a worker thread and answers on the main thread (through
// MainThread::Post, so the answer arrives at the next MainThread::Pump). Only http and https
// are fetched, redirects included; a failure of any kind (refused address, no connection,
// timeout, HTTP error status, too many redirects, an answer too large) answers with an empty
// text and `ok` false, never with an exception. Used by the remote settings (country look-up).
// libcurl stays inside the .cpp.
#include <cstddef>
#include <functional>
#include <string>

namespace eng {

struct WebResponse {
  bool ok = false;
  std::string text;   // the body when ok, else empty
  long status = 0;    // HTTP status of the last response, 0 when none arrived
  std::string error;  // why it failed; empty when ok
};

struct WebGetOptions {
  float timeoutSeconds = 10.0f;   // whole request, connection included; usually 10
  int maxRedirects = 3;           // redirects followed before failing; usually 3
  size_t maxBytes = 4u << 20;     // larger bodies fail rather than fill memory; usually 4 MiB
};

class WebRequest {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  // Starts the request; `onDone` runs once, on the main thread, from MainThread::Pump.
  static void Get(const std::string& url, Callback onDone, const WebGetOptions& options = {});

  // Requests started and not yet answered (posted answers not yet pumped included).
  static int InFlight();
};

}  // namespace eng
