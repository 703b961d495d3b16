#pragma once
// A region of a texture that images draw: in texels with the origin at the texture's
// bottom-left corner (rows run bottom to top, as render's Texture keeps them), and its
// nine-slice borders (left, bottom, right, top) in texels. Textures are shared between the
// sprites and images that use them.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/UiTypes.h"

namespace eng {

struct Sprite {
  std::shared_ptr<Texture> texture;
  UiRect pixels;
  glm::vec4 border{0.0f};

  // The whole texture; empty for an empty texture pointer.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, glm::vec4 border = glm::vec4(0.0f));
  glm::vec2 Size() const { return pixels.Size(); }
  // A whole PNG from the resource folder, shared by path (with the given borders). Empty,
  // with the reason in `error`, for a missing file or a path that leaves the folder.
  static std::shared_ptr<Sprite> Load(const std::string& resourcePath, glm::vec4 border, std::string& error);
  // Texture coordinates of the region.
  UiRect Uv() const;
  bool HasBorder() const { return border != glm::vec4(0.0f); }
};

}  // namespace eng
