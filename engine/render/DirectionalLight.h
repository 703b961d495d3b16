#pragma once
// The scene's sun: light along its node's forward (+Z). The renderer lights with the first
// active one; without one, lit surfaces get the ambient colour only.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class DirectionalLight : public Component {
 public:
  DirectionalLight() = default;
  explicit DirectionalLight(const glm::vec3& color, float intensity = 1.0f) : _color(color), _intensity(intensity) {}

  const glm::vec3& Color() const { return _color; }
  void SetColor(const glm::vec3& color) { _color = color; }
  float Intensity() const { return _intensity; }  // usually 0.5 to 1.5
  void SetIntensity(float intensity) { _intensity = intensity; }
  glm::vec3 Direction() const;  // unit, the way the light travels

  void Describe(Fields& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  glm::vec3 _color{1.0f, 0.96f, 0.88f};
  float _intensity = 1.0f;
};

}  // namespace eng
