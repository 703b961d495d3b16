/*
 * Turns a node's pose and the camera's settings into view and projection matrices, and carries
 * points between world, viewport and screen through them. Screen conversions go through viewport
 * space, where PixelRect() supplies the pixel offset and scale, and a ray is built from two
 * viewport points at different depths. Aspect and pixel conversions rest on _targetSize, which
 * SetTargetSize() or a target texture changes.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderContentInternal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

Camera* Camera::Main(Scene& scene) {
  RenderWorld* world = scene.FindSystem<RenderWorld>();
  if (!world) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : world->Cameras()) {
    if (!c->IsActiveAndEnabled() || c->_targetTexture) continue;
    // The main flag outranks depth: a marked camera at depth 5 beats an unmarked one at -1. Depth
    // decides only between cameras with the same flag, and on equal depth the earlier one in the
    // list stays.
    if (!best || (c->_main && !best->_main) || (c->_main == best->_main && c->_depth < best->_depth)) best = c;
  }
  return best;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> target) {
  _targetTexture = std::move(target);
  if (_targetTexture) _targetSize = _targetTexture->Size();
}

void Camera::SetFieldOfView(float degrees) {
  // Written as a negated range so that NaN, which fails the comparisons, is refused too.
  if (!(degrees > 0.0f && degrees < 180.0f)) {
    Log::Error("Camera '" + GetNode().Name() + "': field of view " + std::to_string(degrees) +
               " is outside 0..180 degrees");
    return;
  }
  _fieldOfView = degrees;
}

void Camera::SetOrthographicSize(float size) {
  if (!(size > 0.0f)) {
    Log::Error("Camera '" + GetNode().Name() + "': orthographic size must be positive");
    return;
  }
  _orthographicSize = size;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  if (!(nearPlane > 0.0f) || !(farPlane > nearPlane)) {
    Log::Error("Camera '" + GetNode().Name() + "': clip planes " + std::to_string(nearPlane) + ".." +
               std::to_string(farPlane) + " need 0 < near < far");
    return;
  }
  _near = nearPlane;
  _far = farPlane;
}

void Camera::SetViewportRect(const glm::vec4& rect) {
  if (!(rect.z > 0.0f && rect.w > 0.0f)) {
    Log::Error("Camera '" + GetNode().Name() + "': viewport rectangle needs a positive width and height");
    return;
  }
  _viewport = rect;
}

void Camera::SetTargetSize(const glm::ivec2& pixels) {
  // A zero or negative size is ignored, so the last usable size and aspect stay in force.
  if (pixels.x > 0 && pixels.y > 0) _targetSize = pixels;
}

glm::vec4 Camera::PixelRect() const {
  // A 540 x 960 target with viewport {0, 0.5, 1, 0.5} gives {0, 480, 540, 480}, the upper half,
  // with an aspect of 1.125.
  glm::vec2 size(_targetSize);
  return {_viewport.x * size.x, _viewport.y * size.y, _viewport.z * size.x, _viewport.w * size.y};
}

float Camera::Aspect() const {
  glm::vec4 r = PixelRect();
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  const Node& node = GetNode();
  // Only position and rotation go in, so a scaled node does not stretch the view.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
  // Our camera looks along +Z with +X right; GL's eye space looks along -Z. Mirroring Z flips
  // the winding, which is why front faces are clockwise (see Renderer).
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
  float aspect = Aspect();
  if (_projection == Projection::Orthographic)
    return glm::ortho(-_orthographicSize * aspect, _orthographicSize * aspect, -_orthographicSize,
                      _orthographicSize, _near, _far);
  return glm::perspective(glm::radians(_fieldOfView), aspect, _near, _far);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
  // Measured along the view direction because clip.w is no distance in orthographic projection,
  // where it stays 1. Points behind the camera get a negative depth.
  float depth = glm::dot(world - GetNode().Position(), GetNode().Forward());
  // In perspective, w is 0 on the plane through the eye; the centre is returned there rather than
  // dividing by zero.
  if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, depth};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  glm::mat4 inverse = glm::inverse(ViewProjection());
  glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
  glm::vec4 nearH = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farH = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  glm::vec3 nearP = glm::vec3(nearH) / nearH.w;
  glm::vec3 farP = glm::vec3(farH) / farH.w;
  glm::vec3 forward = GetNode().Forward();
  glm::vec3 eye = GetNode().Position();
  glm::vec3 along = farP - nearP;
  float step = glm::dot(along, forward);
  if (std::abs(step) < 1e-12f) return nearP;
  // The point of the ray at the asked distance in front of the camera.
  float t = (viewport.z - glm::dot(nearP - eye, forward)) / step;
  // With planes at 0.3 and 1000, a depth of 10 gives t = 9.7 / 999.7, about 0.0097. t is not
  // clamped, so depths outside the planes extend the same line.
  return nearP + along * t;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  glm::vec4 r = PixelRect();
  return {(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  glm::vec4 r = PixelRect();
  return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Camera::Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  // Since far lies beyond near, the two points differ and normalize gets a non-zero vector.
  glm::vec3 a = ViewportToWorldPoint({viewport, _near});
  glm::vec3 b = ViewportToWorldPoint({viewport, _far});
  return {a, glm::normalize(b - a)};
}

Camera::Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.0f})));
}

void Camera::OnEnabled() { RenderWorld::Of(GetScene()).Add(this); }
void Camera::OnDisabled() {
  if (auto* world = GetScene().FindSystem<RenderWorld>()) world->Remove(this);
}

ENG_COMPONENT(Camera);

void Camera::Describe(Fields& f) {
  // The field is handled as a Color, so the vector is converted before the field calls and back
  // after them; without the write-back a loaded colour would be lost.
  Color clear = Color::FromVec4(_clearColor);
  f("_projection", _projection);
  f("_fieldOfView", _fieldOfView);
  f("_orthographicSize", _orthographicSize);
  f("_near", _near);
  f("_far", _far);
  f("_clearMode", _clearMode);
  f("_clearColor", clear);
  f("_depth", _depth);
  f("_viewport", _viewport);
  f("_cullingMask", _cullingMask);
  f("_main", _main);
  _clearColor = clear.ToVec4();
  // The field calls write past the setters, so loaded values get the same range checks here, with
  // a default in place of a refusal.
  if (!f.IsLoading()) return;
  if (!(_fieldOfView > 0.0f && _fieldOfView < 180.0f)) {
    f.Error("_fieldOfView must be between 0 and 180 degrees; using 60");
    _fieldOfView = 60.0f;
  }
  if (!(_orthographicSize > 0.0f)) {
    f.Error("_orthographicSize must be positive; using 5");
    _orthographicSize = 5.0f;
  }
  if (!(_near > 0.0f && _far > _near)) {
    f.Error("_near must be positive and _far beyond it; using 0.3 and 1000");
    _near = 0.3f;
    _far = 1000.0f;
  }
  if (!(_viewport.z > 0.0f && _viewport.w > 0.0f)) {
    f.Error("_viewport needs a positive width and height; using the whole target");
    _viewport = {0.0f, 0.0f, 1.0f, 1.0f};
  }
}

}  // namespace eng
