#pragma once
// A sprite as content: a ".sprite" file in the resource folder that names its PNG and its
// nine-slice borders, so every image that draws "UI/Sprites/panel" slices it the same way.
// File form: { "_texture": "UI/Sprites/panel.png", "_border": [left, bottom, right, top] }
// (borders in texels, optional). A texture that cannot be loaded is reported and the
// sprite is empty (images draw a flat rectangle).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/content/Asset.h"
#include "engine/ui/Sprite.h"

namespace eng {

class SpriteAsset : public Asset {
 public:
  // The shared sprite; empty when the texture could not be loaded.
  const std::shared_ptr<Sprite>& Get() const { return _sprite; }
  const std::string& TexturePath() const { return _texture; }

  void Describe(Fields& f) override;

 private:
  std::string _texture;
  glm::vec4 _border{0.0f};
  std::shared_ptr<Sprite> _sprite;
};

// The sprite a content path names: a sprite asset (".sprite", the extension may be left
// off), or a ".png" file, which takes the borders of the sprite asset of the same name
// beside it when there is one. `border`, when set, wins over the asset's. Empty, with the
// reason in `error`, when there is none.
std::shared_ptr<Sprite> LoadContentSprite(const std::string& path, glm::vec4 border, std::string& error);

}  // namespace eng
