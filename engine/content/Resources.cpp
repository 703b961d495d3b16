/*
 * Turns a resource path into one shared asset: the path is normalised, matched to a loader by
 * extension, looked up in the cache, and only then read and built. A plain load does this in one
 * call; a background load reads on the worker and posts the build to the main thread, which checks
 * the cache again. Both work on one State, whose cache is keyed by path with extension, so
 * "Levels/A" and "Levels/A.prefab" share an entry.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/content/FieldsInternal.h"
#include "engine/content/JsonFile.h"
#include "engine/content/TemplateInternal.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"

#ifndef CROWDLOCK_SOURCE_ASSETS
#define CROWDLOCK_SOURCE_ASSETS "assets"
#endif

namespace eng {

namespace {

// `data` must hold the Json that ReadJsonResource made, as the cast is unchecked. Only a bad
// "type" gives nullptr: the result of LoadFields is ignored, so an asset with bad fields is still
// returned.
std::unique_ptr<Asset> BuildSettings(std::shared_ptr<void> data, const std::string& path) {
  const Json& json = *static_cast<const Json*>(data.get());
  FieldsState state;
  state.file = path;
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
    state.ReportError("a settings asset is an object with a \"type\"");
    return nullptr;
  }
  const std::string& typeName = json["type"].get_ref<const std::string&>();
  const TypeInfo* info = TypeRegistry::Find(typeName);
  if (!info || info->kind != TypeKind::Asset) {
    state.path = "type";
    state.ReportError("unknown settings asset type \"" + typeName + "\"");
    return nullptr;
  }
  std::unique_ptr<Asset> asset = info->makeAsset();
  LoadFields(*asset, json, state, {"type"});
  return asset;
}

// Reads files for background loads, one at a time, in request order.
class Worker {
 public:
  ~Worker() {
    {
      // Set under the mutex, or the worker could test the flag, miss the notify and then sleep for
      // good, hanging the join.
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
  }
  void Push(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    // The browser build has one thread: the file is read now, and its answer still waits
    // for the next main-thread pump, as from the worker.
    job();
    return;
#endif
    {
      std::lock_guard lock(_mutex);
      _jobs.push_back(std::move(job));
      if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
        // The wait ends with an empty queue only once _stop is set, so jobs already queued still
        // run before the thread exits.
        if (_jobs.empty()) return;
        job = std::move(_jobs.front());
        _jobs.pop_front();
      }
      // Run without the lock, so Push never waits for a file read.
      job();
    }
  }
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  std::thread _thread;
  bool _stop = false;
};

struct State {
  std::string root = CROWDLOCK_SOURCE_ASSETS "/Resources";
  // The order matters for paths without an extension: if both "Guard.prefab" and "Guard.asset"
  // exist, "Guard" means the prefab.
  std::vector<std::pair<std::string, ResourceLoader>> loaders{
      {".prefab", {ReadJsonResource, BuildTemplate}},
      {".asset", {ReadJsonResource, BuildSettings}},
  };
  std::unordered_map<std::string, std::shared_ptr<Asset>> cache;  // key: path with extension
  std::vector<std::shared_ptr<Asset>> unnamed;  // blanks that could not take their path
  std::vector<std::string> building;
  Worker worker;  // last: joined before the rest goes
};

// Built on first use, so a static initialiser elsewhere can already register a loader.
State& S() {
  static State state;
  return state;
}

// Resource paths come from content: keep them inside the folder.
bool NormalisePath(std::string_view path, std::string& out, std::string& error) {
  out.clear();
  if (path.empty()) {
    error = "empty resource path";
    return false;
  }
  if (path[0] == '/' || path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) {
    error = "resource path \"" + std::string(path) + "\" must be relative to the resource folder";
    return false;
  }
  // Rebuilds the path part by part, dropping empty and "." parts: "Levels//./A" becomes
  // "Levels/A". Any ".." part is refused, even in "A/../B", which would stay inside the folder.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (part == "..") {
      error = "resource path \"" + std::string(path) + "\" leaves the resource folder";
      return false;
    }
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  if (out.empty()) {
    error = "empty resource path";
    return false;
  }
  return true;
}

// The name before the extension must not be empty, so ".asset" alone matches nothing. The result
// points into the loader table and holds only until RegisterLoader adds to it.
const ResourceLoader* LoaderFor(std::string_view key) {
  for (auto& [ext, loader] : S().loaders)
    if (key.size() > ext.size() && key.substr(key.size() - ext.size()) == ext) return &loader;
  return nullptr;
}

// The cache key (path with extension) and loader for a normalised path; false when no file.
bool Locate(const std::string& path, std::string& key, const ResourceLoader*& loader) {
  State& s = S();
  // A registered extension settles the key. Any other, as in "Props.v2", counts as part of the
  // name, and "Props.v2.prefab" is tried next.
  if ((loader = LoaderFor(path))) {
    key = path;
    // The cache counts as well as the disk: a blank stored by LoadAs has no file behind it.
    return s.cache.count(key) || std::filesystem::is_regular_file(s.root + "/" + key);
  }
  for (auto& [ext, l] : s.loaders) {
    key = path + ext;
    loader = &l;
    if (s.cache.count(key) || std::filesystem::is_regular_file(s.root + "/" + key)) return true;
  }
  loader = nullptr;
  return false;
}

}  // namespace

// Keeps a built asset under its key (friend of Asset).
void StoreAsset(const std::string& key, std::unique_ptr<Asset> made) {
  made->_resourcePath = key;
  std::string_view stem = key;
  // "Settings/Game.asset" gives "Game.asset", then the name "Game". Without a slash, npos + 1
  // wraps to 0 and the whole key is kept.
  stem = stem.substr(stem.find_last_of('/') + 1);
  if (made->Name().empty()) made->SetName(std::string(stem.substr(0, stem.find_last_of('.'))));
  made->OnLoaded();
  S().cache[key] = std::shared_ptr<Asset>(std::move(made));
}

namespace {

// Missing means that no file or cache entry matched; Failed covers a refused path, a failed read
// or build, and a key already being built.
enum class Outcome { Loaded, Missing, Failed };

// Loads without logging a missing file (callers word that themselves).
Asset* LoadKey(std::string_view path, Outcome& outcome, std::string& normalised) {
  State& s = S();
  std::string error;
  if (!NormalisePath(path, normalised, error)) {
    Log::Error("Resources: " + error);
    outcome = Outcome::Failed;
    return nullptr;
  }
  std::string key;
  const ResourceLoader* loader = nullptr;
  if (!Locate(normalised, key, loader)) {
    outcome = Outcome::Missing;
    return nullptr;
  }
  // From here the caller's string is the full cache key; on Missing it stays the normalised path
  // as asked.
  normalised = key;
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    outcome = Outcome::Loaded;
    return it->second.get();
  }
  // Reached when a build asks for its own key again, as when A loads B and B loads A. Stopping
  // here ends the recursion, without a log line; IsLoading tells the caller why.
  if (std::find(s.building.begin(), s.building.end(), key) != s.building.end()) {
    outcome = Outcome::Failed;
    return nullptr;
  }
  std::shared_ptr<void> data = loader->read(s.root + "/" + key, error);
  if (!data) {
    Log::Error(key + ": " + error);
    outcome = Outcome::Failed;
    return nullptr;
  }
  ResourceLoader::BuildFn build = loader->build;  // the table may grow while building
  s.building.push_back(key);
  std::unique_ptr<Asset> made = build(std::move(data), key);
  s.building.erase(std::find(s.building.begin(), s.building.end(), key));
  if (!made) {
    outcome = Outcome::Failed;
    return nullptr;
  }
  Asset* raw = made.get();
  StoreAsset(key, std::move(made));
  outcome = Outcome::Loaded;
  return raw;
}

}  // namespace

// Quiet only about a missing file: refused paths and failed reads are still logged by LoadKey.
Asset* LoadAssetQuietly(std::string_view path) {
  Outcome outcome;
  std::string key;
  return LoadKey(path, outcome, key);
}

// The cache is left alone, so assets loaded from the former folder still answer for their paths
// until unloaded.
void Resources::SetRoot(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  S().root = std::move(folder);
}

const std::string& Resources::Root() { return S().root; }

// Checks the form of the path only: the file need not exist, and `file` is untouched on failure.
bool Resources::FileFor(std::string_view path, std::string& file, std::string& error) {
  std::string normalised;
  if (!NormalisePath(path, normalised, error)) return false;
  file = S().root + "/" + normalised;
  return true;
}

Ref<Asset> Resources::Load(std::string_view path) {
  Outcome outcome;
  std::string key;
  Asset* asset = LoadKey(path, outcome, key);
  if (outcome == Outcome::Missing) Log::Error("Resources: no asset at \"" + key + "\"");
  return asset;
}

// `fits` is a dynamic_cast test, so an asset of a derived type passes. When nothing fits, a
// registered settings type gets a blank asset and other types get nullptr.
Asset* Resources::LoadAs(std::string_view path, const std::type_info& type, bool (*fits)(const Asset*),
                         std::string_view missingMessage) {
  Outcome outcome;
  std::string key;
  Asset* asset = LoadKey(path, outcome, key);
  const TypeInfo* info = TypeRegistry::Find(type);
  bool settings = info && info->kind == TypeKind::Asset;
  if (asset && fits(asset)) return asset;
  if (asset) {
    const TypeInfo* actual = TypeRegistry::Find(typeid(*asset));
    Log::Error("Resources: \"" + key + "\" is " + (actual ? "a " + actual->name : std::string("another kind of asset")) +
               ", not " + (info ? "a " + info->name : std::string("the asked type")));
  } else if (outcome == Outcome::Missing) {
    if (!missingMessage.empty())
      Log::Error(missingMessage);
    else
      Log::Error("Resources: no " + (info ? info->name + " " : std::string()) + "asset at \"" + key + "\"" +
                 (settings ? "; using its defaults" : ""));
  } else if (settings && !missingMessage.empty()) {
    Log::Error(missingMessage);
  }
  if (!settings) return nullptr;
  // A blank asset with the declared defaults, so the game goes on.
  std::unique_ptr<Asset> blank = info->makeAsset();
  Asset* raw = blank.get();
  State& s = S();
  // Stored under its path, so later loads find the blank and log no second error. "Settings/Game"
  // is kept as "Settings/Game.asset".
  if (outcome == Outcome::Missing && !key.empty()) {
    if (!LoaderFor(key)) key += ".asset";
    StoreAsset(key, std::move(blank));
  } else {
    // The key belongs to an asset of another type or to a file that failed, so the blank is kept
    // aside. StoreAsset is not run, hence the direct OnLoaded call.
    raw->OnLoaded();
    s.unnamed.push_back(std::shared_ptr<Asset>(std::move(blank)));
  }
  return raw;
}

// Each path answers through MainThread::Post, even for a cached asset or a refused path, so
// callers can finish their own setup before `done` runs.
void Resources::LoadAsync(std::string_view path, std::function<void(Ref<Asset>)> done) {
  State& s = S();
  std::string normalised, error, key;
  const ResourceLoader* loader = nullptr;
  if (!NormalisePath(path, normalised, error)) {
    Log::Error("Resources: " + error);
    MainThread::Post([done = std::move(done)] { done(nullptr); });
    return;
  }
  if (!Locate(normalised, key, loader)) {
    MainThread::Post([done = std::move(done), normalised] {
      Log::Error("Resources: no asset at \"" + normalised + "\"");
      done(nullptr);
    });
    return;
  }
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    // Holds a Ref, not a raw pointer: if the asset is unloaded before the pump, `done` gets an
    // empty one.
    MainThread::Post([done = std::move(done), asset = Ref<Asset>(it->second.get())] { done(asset); });
    return;
  }
  std::string file = s.root + "/" + key;
  // Copies the two functions, since the loader table may change before the job runs. Requests for
  // the same uncached path each read the file; the first one pumped builds it and the rest take
  // that asset.
  s.worker.Push([file, key, read = loader->read, build = loader->build, done = std::move(done)]() mutable {
    std::string readError;
    std::shared_ptr<void> data = read(file, readError);
    MainThread::Post([key, data = std::move(data), readError, build = std::move(build), done = std::move(done)]() mutable {
      State& st = S();
      // A load of the same path may have finished meanwhile: keep that one.
      if (auto it = st.cache.find(key); it != st.cache.end()) return done(it->second.get());
      if (!data) {
        Log::Error(key + ": " + readError);
        return done(nullptr);
      }
      st.building.push_back(key);
      std::unique_ptr<Asset> made = build(std::move(data), key);
      st.building.erase(std::find(st.building.begin(), st.building.end(), key));
      if (!made) return done(nullptr);
      Asset* raw = made.get();
      StoreAsset(key, std::move(made));
      done(raw);
    });
  });
}

void Resources::Unload(Asset* asset) {
  if (!asset) return;
  State& s = S();
  for (auto it = s.cache.begin(); it != s.cache.end(); ++it)
    if (it->second.get() == asset) {
      std::shared_ptr<Asset> keep = std::move(it->second);
      s.cache.erase(it);
      return;  // `keep` releases it after the table is consistent again
    }
  std::erase_if(s.unnamed, [&](auto& a) { return a.get() == asset; });
}

int Resources::UnloadUnused() {
  State& s = S();
  int released = 0;
  // Releasing one asset drops the Refs it held, which may free others: repeat until none.
  for (bool again = true; again;) {
    again = false;
    std::vector<std::shared_ptr<Asset>> drop;
    for (auto it = s.cache.begin(); it != s.cache.end();) {
      // A count of 1 means that no Ref is left. Dropped assets die with `drop` at the end of the
      // pass, after both tables are walked. If unused A holds the only Ref to B, pass one drops A,
      // pass two B, pass three nothing, and the result is 2.
      if (it->second->Handle().use_count() == 1) {
        drop.push_back(std::move(it->second));
        it = s.cache.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = s.unnamed.begin(); it != s.unnamed.end();) {
      if ((*it)->Handle().use_count() == 1) {
        drop.push_back(std::move(*it));
        it = s.unnamed.erase(it);
      } else {
        ++it;
      }
    }
    released += static_cast<int>(drop.size());
    again = !drop.empty();
  }
  return released;
}

void Resources::UnloadAll() {
  State& s = S();
  // Moved to locals so the tables are already empty when the assets are destroyed on return; the
  // clear() calls are needed because a moved-from container has no specified content.
  auto cache = std::move(s.cache);
  auto unnamed = std::move(s.unnamed);
  s.cache.clear();
  s.unnamed.clear();
}

bool Resources::IsLoaded(std::string_view path) {
  std::string normalised, error;
  if (!NormalisePath(path, normalised, error)) return false;
  if (LoaderFor(normalised)) return S().cache.count(normalised) > 0;
  for (auto& [ext, l] : S().loaders)
    if (S().cache.count(normalised + ext)) return true;
  return false;
}

// The path is compared as given, so pass it normalised. "Levels/A" matches the key
// "Levels/A.prefab" but not "Levels/AB.prefab", where the next character is no dot.
bool Resources::IsLoading(std::string_view path) {
  for (auto& key : S().building)
    if (key == path || (key.size() > path.size() && key.starts_with(path) && key[path.size()] == '.')) return true;
  return false;
}

size_t Resources::LoadedCount() { return S().cache.size() + S().unnamed.size(); }

// The leading dot is required here, while RegisterLoader adds a missing one.
bool Resources::HasLoader(std::string_view extension) {
  for (auto& [ext, loader] : S().loaders)
    if (ext == extension) return true;
  return false;
}

// Registering a known extension again swaps its loader in place, which keeps its position in the
// search order.
void Resources::RegisterLoader(std::string extension, ResourceLoader loader) {
  if (extension.empty() || extension[0] != '.') extension.insert(0, ".");
  for (auto& [ext, l] : S().loaders)
    if (ext == extension) {
      l = std::move(loader);
      return;
    }
  S().loaders.emplace_back(std::move(extension), std::move(loader));
}

}  // namespace eng
