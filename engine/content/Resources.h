#pragma once
// The resource folder: loads assets by resource path ("Settings/Game.asset", or without the
// extension: "Levels/Level_3"), keeps one loaded copy of each, and releases them again.
// Resources owns every loaded asset (shared inside); everyone else holds Ref<T>, which reads
// empty once the asset is unloaded. UnloadUnused releases the assets no Ref points at.
// Background loads read and parse on a worker thread and finish on the main thread (through
// MainThread::Post), so callers never see another thread. Main thread only otherwise.
//
// The folder is <assets>/Resources, <assets> being CROWDLOCK_SOURCE_ASSETS; SetRoot changes
// it (tests, the content checker). Paths are checked: absolute paths and ".." are refused.
//
// Built in: ".prefab" templates and ".asset" settings assets (JSON with a "type", created
// through the type registry). Other modules add their kinds with RegisterLoader.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/content/Asset.h"
#include "engine/scene/Ref.h"

namespace eng {

struct ResourceLoader {
  using ReadFn = std::function<std::shared_ptr<void>(const std::string& file, std::string& error)>;
  using BuildFn = std::function<std::unique_ptr<Asset>(std::shared_ptr<void> data, const std::string& resourcePath)>;
  // Any thread: reads and decodes the file. No engine calls. nullptr with `error` on failure.
  ReadFn read;
  // Main thread: makes the asset from what read returned; nullptr when it cannot (it logs).
  BuildFn build;
};

class Resources {
 public:
  static void SetRoot(std::string folder);
  static const std::string& Root();

  // The loaded asset at a resource path, loading it now if needed; empty (and an error
  // logged) when there is none.
  static Ref<Asset> Load(std::string_view path);

  // Typed load. For a settings asset type (registered with ENG_ASSET) that cannot be found,
  // or found as another type, a blank T with its declared defaults is returned (and kept
  // under the path) and an error is logged: `missingMessage` when given, else a message
  // naming the path. Other asset kinds give an empty Ref.
  template <class T>
  static Ref<T> Load(std::string_view path, std::string_view missingMessage = {}) {
    Asset* asset = LoadAs(path, typeid(T), [](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; },
                          missingMessage);
    return dynamic_cast<T*>(asset);
  }

  // The file behind a resource path that is not an asset of its own (an image a material
  // names): checked like asset paths; false, with the reason in `error`, when it is not.
  static bool FileFor(std::string_view path, std::string& file, std::string& error);

  // Background load; `done` runs on the main thread (from MainThread::Pump, which the frame
  // loop runs), with an empty Ref when the asset cannot be loaded.
  static void LoadAsync(std::string_view path, std::function<void(Ref<Asset>)> done);
  template <class T>
  static void LoadAsync(std::string_view path, std::function<void(Ref<T>)> done) {
    LoadAsync(path, [done = std::move(done)](Ref<Asset> asset) { done(dynamic_cast<T*>(asset.Get())); });
  }

  // Releases one asset at once (every Ref to it reads empty).
  static void Unload(Asset* asset);
  // Releases every asset no Ref points at (also those only unused assets pointed at).
  // Returns how many were released.
  static int UnloadUnused();
  // Releases everything (tests, shutdown).
  static void UnloadAll();

  static bool IsLoaded(std::string_view path);
  // True while the asset at this path is being built (a template that includes itself).
  static bool IsLoading(std::string_view path);
  static size_t LoadedCount();

  // Adds the loader for files ending in `extension` (".png"); extension-less paths try the
  // registered extensions in registration order after ".prefab" and ".asset".
  static void RegisterLoader(std::string extension, ResourceLoader loader);
  // Whether files ending in `extension` (".mat") load as assets.
  static bool HasLoader(std::string_view extension);

 private:
  static Asset* LoadAs(std::string_view path, const std::type_info& type, bool (*fits)(const Asset*),
                       std::string_view missingMessage);
};

}  // namespace eng
