#pragma once
// Small JSON settings fetched from a web address. RemoteManager downloads a URI's text once
// per run and keeps it; concurrent requests for one URI share one download, and answer in
// request order. Without a network the answer is the empty text at once, and nothing is kept
// (the next request tries again). Only http and https addresses are fetched, through
// eng::WebRequest, which never blocks the frame; answers come on the main thread.
//
// RemoteUtils::GetRemoteInfo reads the text as a JSON record (fields matched by name, others
// ignored) and answers the settings' default when the text is empty or not such a record.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "game/core/SingletonComponent.h"

namespace game {

class RemoteManager : public SingletonComponent<RemoteManager> {
 public:
  using Callback = std::function<void(const std::string&)>;

  void GetRemoteInfo(const std::string& uri, Callback callback);

  // Downloads started and not answered yet (tests).
  size_t PendingCount() const { return requestUris.size(); }

 private:
  void Answer(const std::string& uri, const std::string& text);

  std::map<std::string, std::string> downloadedUris;
  std::map<std::string, std::vector<Callback>> requestUris;
};

// A settings asset naming a URI and the record to use when it cannot be fetched.
template <class T>
class RemoteSettingsBase : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override {
    f("uri", uri);
    f("defaultValue", defaultValue);
  }

  std::string uri;
  T defaultValue{};
};

class RemoteUtils {
 public:
  template <class T>
  static void GetRemoteInfo(const RemoteSettingsBase<T>& settings, std::function<void(T)> callback) {
    T fallback = settings.defaultValue;
    std::string uri = settings.uri;
    RemoteManager::Instance().GetRemoteInfo(uri, [fallback, uri, callback = std::move(callback)](const std::string& text) {
      T value{};
      bool parsed = !text.empty() && ParseRecord(text, uri, [&value](eng::Fields& f) { value.Describe(f); });
      if (callback) callback(parsed ? value : fallback);
    });
  }

  // Fills a described record from JSON text; false (logged) when the text is not a JSON object.
  static bool ParseRecord(const std::string& text, const std::string& uri, const std::function<void(eng::Fields&)>& describe);
};

}  // namespace game
