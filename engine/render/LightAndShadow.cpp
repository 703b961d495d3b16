// DirectionalLight and BlobShadow: two small components that only register with the world.
#include <algorithm>

#include "engine/render/BlobShadow.h"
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
  if (!_groundHeight) return std::clamp(_opacity, 0.0f, 1.0f);
  float height = GetNode().Position().y - *_groundHeight;
  float fade = _fadeHeight > 0.0f ? 1.0f - std::clamp(height / _fadeHeight, 0.0f, 1.0f) : 1.0f;
  return std::clamp(_opacity, 0.0f, 1.0f) * fade;
}

void BlobShadow::OnEnabled() { RenderWorld::Of(GetScene()).Add(this); }
void BlobShadow::OnDisabled() {
  if (auto* world = GetScene().FindSystem<RenderWorld>()) world->Remove(this);
}

}  // namespace eng
