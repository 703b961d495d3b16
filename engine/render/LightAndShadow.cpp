// DirectionalLight and BlobShadow: two small components that only register with the world.
#include <algorithm>

#include "engine/render/BlobShadow.h"
#include "engine/content/Fields.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

glm::vec3 DirectionalLight::Direction() const { return GetNode().Forward(); }
void DirectionalLight::OnEnabled() { RenderWorld::Of(GetScene()).Add(this); }
void DirectionalLight::OnDisabled() {
  if (auto* world = GetScene().FindSystem<RenderWorld>()) world->Remove(this);
}

glm::vec3 BlobShadow::DiscCenter() const {
  glm::vec3 p = GetNode().Position();
  // Lifted a little off the ground so it does not fight the floor's depth.
  return {p.x, (_groundHeight ? *_groundHeight : p.y) + 0.01f, p.z};
}

float BlobShadow::DiscOpacity() const {
  // Without a fixed ground there is no height to measure, so the disc never fades.
  if (!_groundHeight) return std::clamp(_opacity, 0.0f, 1.0f);
  float height = GetNode().Position().y - *_groundHeight;
  // Opacity 0.6 with a fade height of 3 gives 0.4 at 1 unit up and 0 from 3 units on. Below the
  // ground the clamp keeps full opacity, and a fade height of zero or less turns fading off
  // instead of dividing by it.
  float fade = _fadeHeight > 0.0f ? 1.0f - std::clamp(height / _fadeHeight, 0.0f, 1.0f) : 1.0f;
  return std::clamp(_opacity, 0.0f, 1.0f) * fade;
}

void BlobShadow::OnEnabled() { RenderWorld::Of(GetScene()).Add(this); }
void BlobShadow::OnDisabled() {
  if (auto* world = GetScene().FindSystem<RenderWorld>()) world->Remove(this);
}

ENG_COMPONENT(DirectionalLight);
ENG_COMPONENT(BlobShadow);

void DirectionalLight::Describe(Fields& f) {
  // Qualified because the member function Color() hides the type's name in here.
  eng::Color color(_color.r, _color.g, _color.b);
  f("_color", color);
  f("_intensity", _intensity);
  _color = glm::vec3(color.r, color.g, color.b);
  // Zero is allowed; the negated test also catches NaN.
  if (f.IsLoading() && !(_intensity >= 0.0f)) {
    f.Error("_intensity must not be negative; using 1");
    _intensity = 1.0f;
  }
}

void BlobShadow::Describe(Fields& f) {
  // The optional height is described as a flag plus a number, with 0 shown while it is unset.
  bool fixedGround = _groundHeight.has_value();
  float ground = _groundHeight.value_or(0.0f);
  f("_radius", _radius);
  f("_opacity", _opacity);
  f("_useGroundHeight", fixedGround);
  f("_groundHeight", ground);
  f("_fadeHeight", _fadeHeight);
  // The flag decides: when it is false, a given number is dropped.
  _groundHeight = fixedGround ? std::optional<float>(ground) : std::nullopt;
  if (!f.IsLoading()) return;
  // Opacity is clamped without a report, while a bad radius or fade height is reported and
  // replaced.
  _opacity = std::clamp(_opacity, 0.0f, 1.0f);
  if (!(_radius > 0.0f)) {
    f.Error("_radius must be positive; using 0.45");
    _radius = 0.45f;
  }
  if (!(_fadeHeight > 0.0f)) {
    f.Error("_fadeHeight must be positive; using 3");
    _fadeHeight = 3.0f;
  }
}

}  // namespace eng
