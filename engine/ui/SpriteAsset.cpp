/*
 * Turns content paths into sprites, through .sprite assets that pair a PNG with borders or
 * straight from a PNG. LoadContentSprite finds the asset through Resources, whose loader for the
 * extension is registered at static initialisation at the end; Describe then loads the image and
 * checks the borders.
 */
#include "engine/ui/SpriteAsset.h"

#include <filesystem>

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/render/RenderContentInternal.h"

namespace eng {

void SpriteAsset::Describe(Fields& f) {
  f("_texture", _texture);
  f("_border", _border);
  if (!f.IsLoading()) return;
  _sprite.reset();
  if (_texture.empty()) {
    f.Error("_texture: no image named");
    return;
  }
  std::string error;
  _sprite = Sprite::Load(_texture, glm::vec4(0.0f), error);
  if (!_sprite) {
    f.Error("_texture: " + error);
    return;
  }
  glm::vec2 size = _sprite->Size();
  // Comparing with the clamped copy catches a negative on any side. Opposite borders may meet but
  // not overlap: on an image 64 wide, left 40 with right 24 passes, while 40 with 25 drops all
  // four.
  glm::vec4 b = glm::max(_border, glm::vec4(0.0f));
  if (b != _border || b.x + b.z > size.x || b.y + b.w > size.y) {
    f.Error("_border: borders must be non-negative and fit the " + std::to_string(static_cast<int>(size.x)) + "x" +
            std::to_string(static_cast<int>(size.y)) + " image; drawn without borders");
    b = glm::vec4(0.0f);
  }
  _sprite->border = b;
}

namespace {

bool FileExists(const std::string& resourcePath) {
  std::string file, error;
  return Resources::FileFor(resourcePath, file, error) && std::filesystem::is_regular_file(file);
}

std::shared_ptr<Sprite> WithBorder(const std::shared_ptr<Sprite>& shared, glm::vec4 border) {
  // Zero means no override, so a caller cannot use it to strip an asset's borders.
  if (border == glm::vec4(0.0f)) return shared;
  // Borders set where the sprite is used win; the shared sprite keeps its own.
  auto copy = std::make_shared<Sprite>(*shared);
  copy->border = border;
  return copy;
}

}  // namespace

std::shared_ptr<Sprite> LoadContentSprite(const std::string& path, glm::vec4 border, std::string& error) {
  std::filesystem::path p(path);
  if (p.extension() == ".png") {
    // The image named directly still slices as its sprite asset says.
    std::string sibling = (p.parent_path() / p.stem()).generic_string() + ".sprite";
    if (FileExists(sibling)) {
      Ref<SpriteAsset> asset = Resources::Load<SpriteAsset>(sibling);
      // The neighbour counts only if it names this very PNG; an a.sprite that names b.png is
      // ignored and a.png loads by itself.
      if (asset && asset->Get() && asset->TexturePath() == path) return WithBorder(asset->Get(), border);
    }
    return Sprite::Load(path, border, error);
  }
  // The extension is appended, not swapped: "UI/panel.v2" becomes "UI/panel.v2.sprite".
  std::string assetPath = p.extension() == ".sprite" ? path : path + ".sprite";
  std::string file;
  if (!Resources::FileFor(assetPath, file, error)) return nullptr;
  if (!std::filesystem::is_regular_file(file)) {
    error = "no sprite at \"" + path + "\"";
    return nullptr;
  }
  Ref<SpriteAsset> asset = Resources::Load<SpriteAsset>(assetPath);
  if (!asset || !asset->Get()) {
    error = "\"" + path + "\" could not be loaded";
    return nullptr;
  }
  return WithBorder(asset->Get(), border);
}

namespace {

// The variable exists only so that its initialiser runs and registers the loader.
[[maybe_unused]] const bool registered = [] {
  Resources::RegisterLoader(".sprite", JsonFieldsLoader([] { return std::unique_ptr<Asset>(new SpriteAsset()); }));
  return true;
}();

}  // namespace

}  // namespace eng
