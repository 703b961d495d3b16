#pragma once
// A camera component: looks along its node's +Z with its +X to the right on screen.
// Perspective (vertical field of view) or orthographic (half height), near and far planes,
// clear mode and colour, a viewport rectangle and a layer mask. It converts between world,
// viewport (0..1) and screen (pixels) points and gives the ray through a screen point.
// Screen and viewport points have their origin at the bottom-left corner, y up; a screen or
// viewport point's z is the distance in front of the camera in world units.
// Conversions work headless: the target size is the renderer's drawable size once one
// draws, else 540 x 960 (the default portrait window).
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class RenderTexture;
class Scene;

enum class Projection { Perspective, Orthographic };
enum class ClearMode { Sky, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 PointAt(float distance) const { return origin + direction * distance; }
  };

  // The camera marked main (lowest depth first), else the active camera of lowest depth;
  // null when the scene has no active camera. Cameras drawing into a texture are never main.
  static Camera* Main(Scene& scene);

  Projection GetProjection() const { return _projection; }
  void SetProjection(Projection p) { _projection = p; }
  float FieldOfView() const { return _fieldOfView; }  // vertical, degrees; usually 45 to 60
  void SetFieldOfView(float degrees);
  float OrthographicSize() const { return _orthographicSize; }  // half the view height, units
  void SetOrthographicSize(float size);
  float NearPlane() const { return _near; }
  float FarPlane() const { return _far; }
  // Logged and refused when near is not positive or far is not beyond near.
  void SetClipPlanes(float nearPlane, float farPlane);

  ClearMode GetClearMode() const { return _clearMode; }
  void SetClearMode(ClearMode mode) { _clearMode = mode; }
  const glm::vec4& ClearColor() const { return _clearColor; }
  void SetClearColor(const glm::vec4& color) { _clearColor = color; }
  // Cameras draw in ascending depth; the later ones draw over the earlier.
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  // Normalised x, y, width, height of the target that this camera draws into.
  const glm::vec4& ViewportRect() const { return _viewport; }
  void SetViewportRect(const glm::vec4& rect);
  // Bit n set: nodes on layer n are drawn.
  uint32_t CullingMask() const { return _cullingMask; }
  void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
  bool IsMain() const { return _main; }
  void SetMain(bool main) { _main = main; }

  // Draw into this texture instead of the screen (null: the screen). Its size becomes the
  // camera's target size, so conversions and the aspect follow the texture.
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return _targetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> target);

  glm::ivec2 TargetSize() const { return _targetSize; }
  void SetTargetSize(const glm::ivec2& pixels);
  // x, y, width, height in pixels.
  glm::vec4 PixelRect() const;
  float Aspect() const;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the point (x, y; z ignored).
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;

  void Describe(Fields& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Projection _projection = Projection::Perspective;
  float _fieldOfView = 60.0f;
  float _orthographicSize = 5.0f;
  float _near = 0.3f;
  float _far = 1000.0f;
  ClearMode _clearMode = ClearMode::Sky;
  glm::vec4 _clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  float _depth = 0.0f;
  glm::vec4 _viewport{0.0f, 0.0f, 1.0f, 1.0f};
  uint32_t _cullingMask = ~0u;
  bool _main = false;
  glm::ivec2 _targetSize{540, 960};
  std::shared_ptr<RenderTexture> _targetTexture;
};

}  // namespace eng
