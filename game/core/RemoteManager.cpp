#include "game/core/RemoteManager.h"

#include "engine/content/FieldsJson.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebUrl.h"

namespace game {
namespace {

// Lets a Describe given as a function go through the field loader.
struct DescribeThrough {
  // Borrowed: the function must outlive this wrapper, which lives only inside ParseRecord.
  const std::function<void(eng::Fields&)>* describe;
  void Describe(eng::Fields& f) { (*describe)(f); }
};

}  // namespace

void RemoteManager::GetRemoteInfo(const std::string& uri, Callback callback) {
  if (auto it = downloadedUris.find(uri); it != downloadedUris.end()) {
    if (callback) callback(it->second);
    return;
  }
  if (!eng::IsWebUrl(uri)) {
    // A settings value, not a server's answer: say so and fall back.
    eng::Log::Error("RemoteManager: '" + eng::UrlForLog(uri) + "' is not an http or https address");
    if (callback) callback(std::string());
    return;
  }
  if (!eng::Device::IsNetworkReachable()) {
    if (callback) callback(std::string());
    return;
  }
  // An empty callback is queued too, since the list's length tells whether a download is already
  // under way.
  auto& waiting = requestUris[uri];
  waiting.push_back(std::move(callback));
  if (waiting.size() > 1) return;  // the first request's download answers everyone

  eng::Ref<RemoteManager> self(this);
  eng::WebRequest::Get(uri, [self, uri](const eng::WebResponse& response) {
    if (RemoteManager* manager = self.Get()) manager->Answer(uri, response.ok ? response.text : std::string());
  });
}

void RemoteManager::Answer(const std::string& uri, const std::string& text) {
  // Kept before the callbacks run, so one that asks for the same address again is answered from
  // here. A failed download arrives as empty text and is kept likewise.
  downloadedUris[uri] = text;
  auto it = requestUris.find(uri);
  if (it == requestUris.end()) return;
  std::vector<Callback> waiting = std::move(it->second);
  requestUris.erase(it);
  for (auto& callback : waiting)
    if (callback) callback(text);
}

bool RemoteUtils::ParseRecord(const std::string& text, const std::string& uri,
                              const std::function<void(eng::Fields&)>& describe) {
  // A server's answer is outside input: its nesting is limited like a save file's.
  std::string problem;
  std::optional<nlohmann::json> parsed = eng::ParseJsonText(text, problem);
  if (parsed && !parsed->is_object()) problem = "not a JSON object";
  if (!problem.empty()) {
    eng::Log::Warning("RemoteUtils: the answer of " + eng::UrlForLog(uri) + " is not a JSON object (" + problem +
                      "); using the default");
    return false;
  }
  const nlohmann::json& json = *parsed;
  DescribeThrough record{&describe};
  // Servers answer more than the record holds: only its own fields are read.
  nlohmann::json known = eng::SaveToJson(record);
  nlohmann::json mine = nlohmann::json::object();
  for (auto it = json.begin(); it != json.end(); ++it)
    if (known.contains(it.key())) mine[it.key()] = *it;
  eng::LoadFromJson(record, mine, eng::UrlForLog(uri));
  return true;
}

ENG_COMPONENT(RemoteManager);

}  // namespace game
