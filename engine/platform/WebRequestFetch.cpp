// The browser's path for web requests: the page's own fetch, answered on its one thread.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebUrl.h"

namespace eng {
namespace {

// A plain int is enough, as all of this runs on the page's one thread. Get raises it and the
// posted answer lowers it, so an answer still waiting in the queue counts.
int gInFlight = 0;

// What a request needs until its answer. Get hands it to the fetch as a raw pointer, and Finished
// takes ownership back.
struct Pending {
  std::string url;
  WebGetOptions options;
  WebRequest::Callback onDone;
};

// Answers through the main thread's queue, as the desktop path does.
void Answer(std::unique_ptr<Pending> pending, WebResponse response, bool fetched) {
  // The shared_ptr keeps the lambda copyable; a captured unique_ptr would not.
  MainThread::Post([p = std::shared_ptr<Pending>(std::move(pending)), response = std::move(response), fetched] {
    --gInFlight;
    // A refused address was already logged by Get, hence the `fetched` test.
    if (!response.ok && fetched) Log::Warning("WebRequest: GET " + UrlForLog(p->url) + " failed: " + response.error);
    if (p->onDone) p->onDone(response);
  });
}

// Serves success and error alike, so the status decides the outcome: 0 is no answer, 404 an error
// text, 200 the body if it fits maxBytes. The body is copied before the close, which frees the
// fetch and its data.
void Finished(emscripten_fetch_t* fetch) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
  WebResponse response;
  response.status = fetch->status;
  if (fetch->status == 0) {
    response.error = "no answer (offline, refused by the browser, or timed out)";
  } else if (fetch->status >= 400) {
    response.error = "HTTP status " + std::to_string(fetch->status);
  } else if (static_cast<size_t>(fetch->numBytes) > pending->options.maxBytes) {
    response.error = "the answer is larger than " + std::to_string(pending->options.maxBytes) + " bytes";
  } else {
    response.ok = true;
    response.text.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  emscripten_fetch_close(fetch);
  Answer(std::move(pending), std::move(response), true);
}

}  // namespace

void WebRequest::Get(const std::string& url, Callback onDone, const WebGetOptions& options) {
  ++gInFlight;
  auto pending = std::make_unique<Pending>(Pending{url, options, std::move(onDone)});
  if (!IsWebUrl(url)) {
    Log::Error("WebRequest: refused '" + UrlForLog(url) + "': only http and https addresses are fetched");
    WebResponse refused;
    refused.error = "only http and https addresses are fetched";
    Answer(std::move(pending), std::move(refused), false);
    return;
  }
  // The negated comparison also catches NaN, which a plain <= 0 test would let through.
  if (!(pending->options.timeoutSeconds > 0.0f) || !std::isfinite(pending->options.timeoutSeconds)) {
    Log::Warning("WebRequest: timeout " + std::to_string(pending->options.timeoutSeconds) +
                 " s is not a positive time; using " + std::to_string(WebGetOptions{}.timeoutSeconds) + " s");
    pending->options.timeoutSeconds = WebGetOptions{}.timeoutSeconds;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  // Redirects are the browser's to follow; it stops loops on its own.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // Seconds to milliseconds: 10 s gives 10000.
  attr.timeoutMSecs = static_cast<unsigned long>(pending->options.timeoutSeconds * 1000.0f);
  attr.onsuccess = Finished;
  attr.onerror = Finished;
  // Released because the fetch can outlive this call; Finished deletes it.
  attr.userData = pending.release();
  emscripten_fetch(&attr, url.c_str());
}

int WebRequest::InFlight() { return gInFlight; }

}  // namespace eng
#endif  // __EMSCRIPTEN__
