/*
 * Builds sprites that cover a whole texture and converts their texel region to texture
 * coordinates. Load passes its texture to Whole, which makes a new Sprite on each call.
 */
#include "engine/ui/Sprite.h"


#include "engine/content/Resources.h"
#include "engine/ui/UiResourcePath.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, glm::vec4 border) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->pixels = {{0.0f, 0.0f}, glm::vec2(texture->Size())};
  sprite->border = border;
  // Moved last because the size is read from the pointer above.
  sprite->texture = std::move(texture);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath, glm::vec4 border, std::string& error) {
  std::shared_ptr<Texture> texture = Texture::LoadResource(resourcePath, error);
  if (!texture) return nullptr;
  return Whole(std::move(texture), border);
}

UiRect Sprite::Uv() const {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {{0.0f, 0.0f}, {1.0f, 1.0f}};
  glm::vec2 size(texture->Size());
  // Texels 64 to 128 of a 256 wide texture give 0.25 to 0.5.
  return {pixels.min / size, pixels.max / size};
}

}  // namespace eng
