// The desktop and phone path: libcurl on worker threads. The browser's is WebRequestFetch.cpp.
#ifndef __EMSCRIPTEN__
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/WebUrl.h"

namespace eng {
namespace {

// Owns the worker threads. Built on the first request; at exit it asks running transfers to
// stop and joins them. Workers never log and never post once stopping: the log and the main
// thread's queue may be gone by then.
class Workers {
 public:
  Workers() {
    // The main thread's queue must outlive this object, so it is built first.
    (void)MainThread::Pending();
    curl_global_init(CURL_GLOBAL_DEFAULT);
  }
  // `stopping` is set before the joins so that OnProgress ends transfers that could otherwise hold
  // up the exit until their timeout. The list is swapped out so the joins run without the mutex,
  // and curl is shut down once no worker can be using it.
  ~Workers() {
    stopping = true;
    std::list<Worker> all;
    {
      std::lock_guard lock(mutex);
      all.swap(workers);
    }
    for (Worker& w : all) {
      if (w.thread.joinable()) w.thread.join();
    }
    curl_global_cleanup();
  }

  struct Worker {
    std::thread thread;
    // Held by both the list entry and the thread's lambda, so the flag lives until the later of
    // the two lets go.
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
  };

  void Start(std::function<void()> work) {
    std::lock_guard lock(mutex);
    // Reap finished workers so the list stays as long as the requests in flight.
    for (auto it = workers.begin(); it != workers.end();) {
      if (it->done->load()) {
        // Destroying a joinable std::thread terminates the program, so the join must come before
        // the erase. The wait is short, as setting the flag is the thread's last step.
        it->thread.join();
        it = workers.erase(it);
      } else {
        ++it;
      }
    }
    Worker& w = workers.emplace_back();
    w.thread = std::thread([work = std::move(work), done = w.done] {
      work();
      done->store(true);
    });
  }

  std::atomic<bool> stopping{false};
  std::atomic<int> inFlight{0};

 private:
  std::mutex mutex;
  std::list<Worker> workers;
};

Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
};

// Curl hands over the body in pieces. With a limit of 100 bytes and 90 held, a piece of 10 still
// fits, while a piece of 11 is refused whole.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes curl fail the transfer
  }
  t->body.append(data, n);
  return n;
}

// A nonzero result makes curl abort the transfer.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return TheWorkers().stopping.load() ? 1 : 0;
}

// Blocks its thread until the transfer ends. Failures go into the response and are not logged
// here, since workers must not log.
WebResponse Fetch(const std::string& url, const WebGetOptions& options) {
  WebResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "cannot start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.maxBytes = options.maxBytes;
  char errorText[CURL_ERROR_SIZE] = {};
  // 10.0 s becomes 10000 ms. Connecting shares this limit and does not add to it.
  const long timeoutMs = std::lround(static_cast<double>(options.timeoutSeconds) * 1000.0);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
  // Negative values are raised to 0, because curl takes -1 as no limit.
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects)));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals are not thread-safe
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Crowdlock/" CROWDLOCK_VERSION);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  // Curl calls the progress function only when this option is 0; without it, `stopping` would not
  // reach a running transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(curl);

  // Tested first because OnBody's refusal also sets `code`, whose message would speak of a write
  // failure instead of the size.
  if (transfer.tooLarge) {
    response.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    response.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (response.status >= 400) {
    response.error = "HTTP status " + std::to_string(response.status);
  } else {
    response.ok = true;
    response.text = std::move(transfer.body);
  }
  return response;
}

// Answers on the main thread: a failed fetch is logged there, then the caller hears it.
void Answer(const std::string& url, WebResponse response, WebRequest::Callback onDone, bool fetched = true) {
  MainThread::Post([url, response = std::move(response), onDone = std::move(onDone), fetched] {
    // Lowered before the callback, so a callback that asks InFlight does not find its own request
    // counted.
    TheWorkers().inFlight.fetch_sub(1);
    if (!response.ok && fetched) Log::Warning("WebRequest: GET " + UrlForLog(url) + " failed: " + response.error);
    if (onDone) onDone(response);
  });
}

}  // namespace

void WebRequest::Get(const std::string& url, Callback onDone, const WebGetOptions& options) {
  Workers& workers = TheWorkers();
  // Counted before the address check because a refusal also ends in Answer, which takes one off.
  workers.inFlight.fetch_add(1);
  if (!IsWebUrl(url)) {
    Log::Error("WebRequest: refused '" + UrlForLog(url) + "': only http and https addresses are fetched");
    WebResponse refused;
    refused.error = "only http and https addresses are fetched";
    Answer(url, std::move(refused), std::move(onDone), /*fetched=*/false);
    return;
  }
  WebGetOptions checked = options;
  // The negated comparison also catches NaN, for which `> 0` is false.
  if (!(checked.timeoutSeconds > 0.0f) || !std::isfinite(checked.timeoutSeconds)) {
    Log::Warning("WebRequest: timeout " + std::to_string(checked.timeoutSeconds) +
                 " s is not a positive time; using " + std::to_string(WebGetOptions{}.timeoutSeconds) + " s");
    checked.timeoutSeconds = WebGetOptions{}.timeoutSeconds;
  }
  // The lambda keeps its own copies because Get returns while the thread may still need them.
  workers.Start([url, checked, onDone = std::move(onDone)]() mutable {
    WebResponse response = Fetch(url, checked);
    if (TheWorkers().stopping.load()) return;
    Answer(url, std::move(response), std::move(onDone));
  });
}

int WebRequest::InFlight() { return TheWorkers().inFlight.load(); }

}  // namespace eng
#endif  // __EMSCRIPTEN__
