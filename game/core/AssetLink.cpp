/*
 * Turns a GUID into paths on demand, then loads, releases and clones the asset behind it. Path
 * queries go through Resolve and its cache, while both kinds of load first check IsLoaded and
 * IsResource and keep their result in _loadedAsset. GetAsset and GetInstance build on Load, and
 * their background forms build on LoadAsync.
 */
#include "game/core/AssetLink.h"

#include <memory>

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ComponentUtils.h"
#include "game/core/DelayManager.h"
#include "game/core/GuidMapper.h"
#include "game/core/PathUtils.h"

namespace game {

// _self is left to its default initializer, so the copy gets a slot of its own. With a shared
// slot, destroying either link would cut off the other.
AssetLink::AssetLink(const AssetLink& other)
    : Asset(other), AssetGuid(other.AssetGuid), _cache(other._cache), _loadedAsset(other._loadedAsset) {}

AssetLink& AssetLink::operator=(const AssetLink& other) {
  // _self is not assigned, because the slot must keep pointing at this object.
  if (this != &other) {
    AssetGuid = other.AssetGuid;
    _cache = other._cache;
    _loadedAsset = other._loadedAsset;
  }
  return *this;
}

AssetLink::~AssetLink() { *_self = nullptr; }

void AssetLink::Describe(eng::Fields& f) { f("AssetGuid", AssetGuid); }

void AssetLink::Resolve() const {
  // Cached, but a GUID changed in code is honoured.
  if (_cache.resolved && _cache.guid == AssetGuid) return;
  // Filled as a local and moved in at the end. For example, "Assets/Resources/Levels/One.prefab"
  // gives the name "One", the resource path "Levels/One" and the type Template. A path without the
  // resource folder leaves resourcePath empty, which is what IsResource tests.
  Cache c;
  c.resolved = true;
  c.guid = AssetGuid;
  c.fullPath = GuidMapper::GuidToAssetPath(AssetGuid);

  std::string withoutExtension = PathUtils::RemovePathExtension(c.fullPath);
  size_t slash = withoutExtension.rfind('/');
  c.name = slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
  // A path that ends in a slash has no file name.
  if (!c.fullPath.empty() && c.fullPath.back() == '/') c.name.clear();

  if (size_t at = c.fullPath.find(ResourceFolder); at != std::string::npos)
    c.resourcePath = PathUtils::RemovePathExtension(c.fullPath.substr(at + ResourceFolder.size()));

  c.assetType = c.fullPath.find(".prefab") != std::string::npos ? AssetLinkType::Template : AssetLinkType::Any;
  _cache = std::move(c);
}

const std::string& AssetLink::FullPath() const {
  Resolve();
  return _cache.fullPath;
}
const std::string& AssetLink::Name() const {
  Resolve();
  return _cache.name;
}
const std::string& AssetLink::ResourcePath() const {
  Resolve();
  return _cache.resourcePath;
}
AssetLinkType AssetLink::AssetType() const {
  Resolve();
  return _cache.assetType;
}

std::string AssetLink::LoadPath() const {
  Resolve();
  size_t at = _cache.fullPath.find(ResourceFolder);
  return at == std::string::npos ? std::string() : _cache.fullPath.substr(at + ResourceFolder.size());
}

// Holding an asset is not enough: its name must also match the link's. After AssetGuid changes to
// an asset of another name this turns false, and the next Load fetches the new one.
bool AssetLink::IsLoaded() const {
  eng::Asset* asset = _loadedAsset.Get();
  if (!asset) return false;
  std::string loadedName = PathUtils::RemovePathExtension(asset->ResourcePath());
  if (size_t slash = loadedName.rfind('/'); slash != std::string::npos) loadedName = loadedName.substr(slash + 1);
  return ComponentUtils::OriginalName(loadedName) == Name();
}

void AssetLink::Load() {
  if (IsLoaded() || !IsResource()) return;
  if (AssetType() == AssetLinkType::Template)
    _loadedAsset = eng::Resources::Load<eng::Template>(LoadPath());
  else
    _loadedAsset = eng::Resources::Load(LoadPath());
}

void AssetLink::LoadAsync(std::function<void()> callback) {
  // Here the callback runs before LoadAsync returns, so a caller must have its own state ready
  // before the call.
  if (IsLoaded()) {
    if (callback) callback();
    return;
  }
  if (!IsResource()) {
    // Nothing will load; answer anyway so a waiting caller is not left hanging.
    if (callback) callback();
    return;
  }
  // The link may be gone by the time the load finishes; its slot then reads null.
  eng::Resources::LoadAsync(LoadPath(), [self = _self, callback = std::move(callback)](eng::Ref<eng::Asset> asset) {
    if (AssetLink* link = *self) link->_loadedAsset = asset;
    if (callback) callback();
  });
}

void AssetLink::Unload() {
  if (!IsLoaded() || !IsResource()) return;
  // The pointer is taken before the reference is reset, since the branch for other assets still
  // has to name what it unloads.
  eng::Asset* asset = _loadedAsset.Get();
  _loadedAsset.Reset();
  if (AssetType() == AssetLinkType::Template) {
    // Without a current scene the clean-up runs at once instead of going through DelayManager.
    if (eng::Scene::Current())
      DelayManager::Instance().ExecuteInOneFrame([] { eng::Resources::UnloadUnused(); });
    else
      eng::Resources::UnloadUnused();
  } else {
    eng::Resources::Unload(asset);
  }
}

eng::Asset* AssetLink::GetAsset() {
  Load();
  return _loadedAsset.Get();
}

void AssetLink::GetAssetAsync(std::function<void(eng::Asset*)> callback) {
  LoadAsync([self = _self, callback = std::move(callback)] {
    // Answers null when the link was destroyed meanwhile, or when its GUID now names a different
    // asset than the one that arrived.
    AssetLink* link = *self;
    if (callback) callback(link && link->IsLoaded() ? link->_loadedAsset.Get() : nullptr);
  });
}

eng::Node* AssetLink::GetInstance(eng::Node* parent) {
  auto* original = dynamic_cast<eng::Template*>(GetAsset());
  return original ? eng::Clone(*original, parent) : nullptr;
}

void AssetLink::GetInstanceAsync(std::function<void(eng::Node*)> callback, eng::Node* parent) {
  // hadParent tells a caller who wanted a scene root from one whose parent vanished during the
  // load. In the second case no copy is made and the callback gets null; otherwise the copy would
  // end up as a root.
  eng::Ref<eng::Node> parentRef(parent);
  GetAssetAsync([callback = std::move(callback), parentRef, hadParent = parent != nullptr](eng::Asset* asset) {
    auto* original = dynamic_cast<eng::Template*>(asset);
    eng::Node* copy = nullptr;
    if (original && (!hadParent || parentRef)) copy = eng::Clone(*original, parentRef.Get());
    if (callback) callback(copy);
  });
}

}  // namespace game
