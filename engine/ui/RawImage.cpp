/*
 * Shows a bare texture or a render target by wrapping it in a sprite for Image to draw; setting
 * one replaces the other.
 */
#include "engine/ui/RawImage.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace eng {

ENG_COMPONENT(RawImage);

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  _target.reset();
  _texture = std::move(texture);
  SetSprite(_texture ? Sprite::Whole(_texture) : nullptr);
}

void RawImage::SetRenderTexture(std::shared_ptr<RenderTexture> target) {
  SetTexture(target ? target->GetTexture() : nullptr);
  // Must come after SetTexture, which clears the target.
  _target = std::move(target);
}

}  // namespace eng
