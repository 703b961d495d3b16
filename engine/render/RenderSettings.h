#pragma once
// The scene's look that is not tied to one object: ambient light, sky and fog. The game
// sets them per location; the render world holds them so they can be set and read headless.
#include <memory>

#include <glm/glm.hpp>

namespace eng {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FogSettings {
  bool enabled = false;
  glm::vec4 color{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode mode = FogMode::Linear;
  float density = 0.01f;  // exponential modes; usually 0.005 to 0.05 per unit
  float start = 0.0f;     // linear mode: distance from the camera where fog begins
  float end = 300.0f;     // linear mode: distance where fog is complete
};

struct RenderSettings {
  glm::vec3 ambient{0.4f, 0.4f, 0.45f};  // added to every lit surface
  // A material with Shading::GradientSky; empty: cameras that clear to the sky use their
  // clear colour instead.
  std::shared_ptr<Material> sky;
  FogSettings fog;
};

}  // namespace eng
