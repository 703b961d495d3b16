#pragma once
// The base of everything the resource folder loads: templates, settings assets and the
// assets other modules add (clips, sprites, sounds). An asset knows the resource path it
// was loaded from; Resources owns it (shared inside), everyone else holds a Ref<T>.
#include <memory>
#include <string>

#include "engine/scene/Object.h"

namespace eng {

class Fields;
class Asset;
void StoreAsset(const std::string& key, std::unique_ptr<Asset> asset);

class Asset : public Object {
 public:
  // Path inside the resource folder, with its extension ("Settings/Game.asset"); empty for
  // an asset made in code.
  const std::string& ResourcePath() const { return _resourcePath; }

  // Settings assets describe their content fields here.
  virtual void Describe(Fields&) {}
  // After the fields were loaded (also for a blank asset made when the file is missing).
  virtual void OnLoaded() {}

 private:
  friend class Resources;
  friend void StoreAsset(const std::string&, std::unique_ptr<Asset>);
  std::string _resourcePath;
};

}  // namespace eng
