#pragma once
// A soft dark disc on the ground under its node (characters get one each). The disc lies
// flat at the node's feet, or at a fixed ground height when one is set, and fades as the
// node rises above that ground.
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class BlobShadow : public Component {
 public:
  BlobShadow() = default;
  explicit BlobShadow(float radius, float opacity = 0.55f) : _radius(radius), _opacity(opacity) {}

  float Radius() const { return _radius; }  // world units; about 0.4 for a figure
  void SetRadius(float radius) { _radius = radius; }
  float Opacity() const { return _opacity; }  // 0..1 at the centre; usually 0.5
  void SetOpacity(float opacity) { _opacity = opacity; }
  // World height of the ground; empty: the disc sits at the node's position.
  const std::optional<float>& GroundHeight() const { return _groundHeight; }
  void SetGroundHeight(std::optional<float> height) { _groundHeight = height; }
  // Fade distance above the ground where the disc is gone, units; usually 3.
  float FadeHeight() const { return _fadeHeight; }
  void SetFadeHeight(float height) { _fadeHeight = height; }

  // Centre of the disc and its opacity this frame (0: nothing to draw).
  glm::vec3 DiscCenter() const;
  float DiscOpacity() const;

  void Describe(Fields& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float _radius = 0.45f;
  float _opacity = 0.55f;
  std::optional<float> _groundHeight;
  float _fadeHeight = 3.0f;
};

}  // namespace eng
