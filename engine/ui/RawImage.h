#pragma once
// An image that shows a whole texture rather than a sprite of the interface's sheets: a
// render texture a camera draws into every frame (a live character on a screen), or any
// texture made in code. Draws like a simple Image (colour tint, aspect kept when asked);
// the texture is shared, so the picture follows each new frame the camera draws.
#include <memory>

#include "engine/ui/Image.h"

namespace eng {

class RenderTexture;
class Texture;

class RawImage : public Image {
 public:
  void SetTexture(std::shared_ptr<Texture> texture);
  void SetRenderTexture(std::shared_ptr<RenderTexture> target);
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  // The render texture shown, kept alive while shown; null when a plain texture is.
  const std::shared_ptr<RenderTexture>& GetRenderTexture() const { return _target; }

 private:
  std::shared_ptr<Texture> _texture;
  std::shared_ptr<RenderTexture> _target;
};

}  // namespace eng
