#pragma once
// The stage the sample tools share: soft ambient light, a gradient sky, a warm sun, and a main
// camera where the sample puts it. Header-only; each sample includes it by its own folder.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace samples {

inline void LightStage(eng::Scene& scene) {
  eng::RenderSettings& settings = eng::RenderWorld::Of(scene).Settings();
  settings.ambient = {0.50f, 0.52f, 0.60f};
  auto sky = std::make_shared<eng::Material>("Sky");
  sky->SetShading(eng::Shading::GradientSky);
  sky->SetSky({{0.30f, 0.55f, 0.95f, 1}, {0.85f, 0.90f, 0.97f, 1}, {0.60f, 0.62f, 0.70f, 1}, 1.5f});
  settings.sky = sky;

  eng::Node* sun = scene.CreateNode("Sun");
  sun->SetEulerAngles({50, -30, 0});
  sun->AddComponent<eng::DirectionalLight>(glm::vec3(1.0f, 0.93f, 0.80f), 0.85f);
}

// A 45° main camera at `position`, turned by `eulerDegrees`.
inline eng::Camera* MainCamera(eng::Scene& scene, glm::vec3 position, glm::vec3 eulerDegrees) {
  eng::Node* node = scene.CreateNode("Main Camera");
  node->SetPosition(position);
  node->SetEulerAngles(eulerDegrees);
  auto* camera = node->AddComponent<eng::Camera>();
  camera->SetFieldOfView(45);
  camera->SetMain(true);
  return camera;
}

}  // namespace samples
