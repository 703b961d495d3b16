#pragma once
// Asset links: content refers to level templates and screens by GUID rather than directly,
// so they are loaded from the resource folder only when needed and released again. The GUID
// becomes a project path through the "guids" table (GuidMapper); from it come the asset's
// name, its resource path and whether it is a template.
//
// Only assets inside the resource folder load; a link outside it (or with a GUID the table
// lacks) loads nothing and answers none, also from the background load.
#include <functional>
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/scene/Ref.h"

namespace eng {
class Fields;
class Node;
}  // namespace eng

namespace game {

// Something loadable that can be released again.
class Asset {
 public:
  virtual ~Asset() = default;
  // Releases what it holds.
  virtual void Dispose() { Unload(); }
  virtual bool IsLoaded() const = 0;
  virtual void Load() = 0;
  virtual void LoadAsync(std::function<void()> callback) = 0;
  virtual void Unload() = 0;
  virtual Asset& Copy() { return *this; }
};

enum class AssetLinkType { Any, Template };

class AssetLink : public Asset {
 public:
  static constexpr std::string_view ResourceFolder = "Resources/";

  AssetLink() { SetAsset(nullptr); }
  explicit AssetLink(std::string guid) : AssetGuid(std::move(guid)) { SetAsset(nullptr); }
  // A copy shares the loaded asset but not a background load still running for the original.
  AssetLink(const AssetLink& other);
  AssetLink& operator=(const AssetLink& other);
  ~AssetLink() override;

  void Describe(eng::Fields& f);

  // 32 hex digits, set in content.
  std::string AssetGuid;

  const std::string& FullPath() const;
  const std::string& Name() const;
  const std::string& ResourcePath() const;
  bool IsResource() const { return !ResourcePath().empty(); }
  AssetLinkType AssetType() const;

  bool IsLoaded() const override;
  void Load() override;
  void LoadAsync(std::function<void()> callback) override;
  // A template is released on the next frame together with every asset nothing refers to
  // any more (its live copies keep what they use); any other asset at once.
  void Unload() override;

  eng::Asset* GetAsset();
  void GetAssetAsync(std::function<void(eng::Asset*)> callback);
  // A new copy of a template under `parent` (a scene root when null); none for other assets.
  eng::Node* GetInstance(eng::Node* parent = nullptr);
  void GetInstanceAsync(std::function<void(eng::Node*)> callback, eng::Node* parent = nullptr);

 protected:
  // Called by the constructor; derived links may keep a direct reference.
  virtual void SetAsset(eng::Asset*) {}

 private:
  void Resolve() const;
  std::string LoadPath() const;  // the resource path with its extension

  struct Cache {
    bool resolved = false;
    std::string guid;  // the GUID the cache was made for
    std::string fullPath;
    std::string resourcePath;
    std::string name;
    AssetLinkType assetType = AssetLinkType::Any;
  };
  mutable Cache _cache;
  eng::Ref<eng::Asset> _loadedAsset;
  // Background loads answer through this slot, which reads null once the link is gone.
  std::shared_ptr<AssetLink*> _self = std::make_shared<AssetLink*>(this);
};

}  // namespace game
