/*
 * Makes materials and copies their look. Clone() builds a new object and fills it through
 * CopyLookFrom(), so both ways of copying give the same look and the same name.
 */
#include "engine/render/Material.h"

#include <string>
#include <string_view>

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

namespace {
const std::string InstanceSuffix = " (Instance)";

bool IsInstanceName(std::string_view name) { return name.ends_with(InstanceSuffix); }

// The name Clone() gives a copy of a material named `base`.
bool IsCopyNameOf(std::string_view name, std::string_view base) {
  // A copy of "Crate" is "Crate (Instance)", and a copy of that keeps its name, so suffixes never
  // pile up. Comparing length, start and end avoids building a string.
  if (IsInstanceName(base)) return name == base;
  return name.size() == base.size() + InstanceSuffix.size() && name.starts_with(base) && IsInstanceName(name);
}
}  // namespace

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(IsInstanceName(Name()) ? Name() : Name() + InstanceSuffix);
  copy->CopyLookFrom(*this);
  return copy;
}

void Material::CopyLookFrom(const Material& from) {
  if (this == &from) return;
  // Usually the copy of the same material again: the name is already right.
  if (!IsCopyNameOf(Name(), from.Name()))
    SetName(from.Name(), IsInstanceName(from.Name()) ? std::string_view() : std::string_view(InstanceSuffix));
  // A new look field must be added to this list, or clones will silently keep its default.
  _color = from._color;
  _texture = from._texture;
  _shading = from._shading;
  _blend = from._blend;
  _cull = from._cull;
  _fogged = from._fogged;
  _flat = from._flat;
  _renderOrder = from._renderOrder;
  _sky = from._sky;
}

}  // namespace eng
