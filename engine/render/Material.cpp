#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace eng {

Material::Material(std::string name) { SetName(std::move(name)); }

std::shared_ptr<Material> Material::Make(const glm::vec4& color, Shading shading, std::string name) {
  auto m = std::make_shared<Material>(std::move(name));
  m->_color = color;
  m->_shading = shading;
  if (color.a < 1.0f) m->_blend = BlendMode::Transparent;
  return m;
}

std::shared_ptr<Material> Material::Clone() const {
  static const std::string suffix = " (Instance)";
  bool named = Name().size() >= suffix.size() && Name().ends_with(suffix);
  auto copy = std::make_shared<Material>(named ? Name() : Name() + suffix);
  copy->_color = _color;
  copy->_texture = _texture;
  copy->_shading = _shading;
  copy->_blend = _blend;
  copy->_cull = _cull;
  copy->_fogged = _fogged;
  copy->_flat = _flat;
  copy->_renderOrder = _renderOrder;
  copy->_sky = _sky;
  return copy;
}

}  // namespace eng
