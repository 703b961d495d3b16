#include "engine/ui/Sprite.h"

#include <map>

#include "engine/content/Resources.h"
#include "engine/ui/UiResourcePath.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, glm::vec4 border) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->pixels = {{0.0f, 0.0f}, glm::vec2(texture->Size())};
  sprite->border = border;
  sprite->texture = std::move(texture);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath, glm::vec4 border, std::string& error) {
  std::string file;
  if (!ResolveResourceFile(resourcePath, file, error)) return nullptr;
  static std::map<std::string, std::weak_ptr<Texture>> loaded;
  std::shared_ptr<Texture> texture = loaded[file].lock();
  if (!texture) {
    texture = Texture::LoadPng(file);
    if (!texture) {
      error = "cannot load the image '" + resourcePath + "'";
      return nullptr;
    }
    loaded[file] = texture;
  }
  return Whole(std::move(texture), border);
}

UiRect Sprite::Uv() const {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {{0.0f, 0.0f}, {1.0f, 1.0f}};
  glm::vec2 size(texture->Size());
  return {pixels.min / size, pixels.max / size};
}

}  // namespace eng
