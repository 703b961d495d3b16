#pragma once
// The geometry every cone of vision shares: which rays a drawn cone casts for a field of view
// and a precision, and whether a point lies inside a cone. Plain values and functions, used
// by the drawn cones (VisionBase), the turret's vision (ObstacleVision) and a character's
// seeing (CharacterVision). Must not know: the scene, physics, rendering.
#include <glm/vec3.hpp>

namespace game {

// The fan of rays of a drawn cone: from -Size to +Size degrees in steps of Step.
struct VisionConeRays {
  static constexpr float MinStep = 0.01f;  // degrees; finer precisions are cut to this

  int Size = 0;       // half the cone angle, rounded to the nearest degree (halves to even)
  float Step = 1.0f;  // degrees between two rays, in [MinStep, max(MinStep, Size)]
  int RayCount = 1;   // rays from -Size up to +Size inclusive

  // The origin and one vertex per ray.
  int VertexCount() const { return RayCount + 1; }
  // Degrees of a ray from straight ahead: negative to the right (+x), positive to the left.
  float Angle(int ray) const { return static_cast<float>(-Size) + static_cast<float>(ray) * Step; }

  // The rays for a full cone angle in degrees and a number of angular steps across it.
  static VisionConeRays For(float fovAngle, int precision);
};

// Unit direction of a ray `angleDegrees` from straight ahead in the cone's own space
// (ahead is +z, the cone lies in the xz plane).
glm::vec3 VisionRayDirection(float angleDegrees);

// Strictly inside the cone from `apex` along `forward` (3D): the angle to `point` is below
// half of `fovAngle` and its distance below `distance`. A point at the apex is inside when
// the cone has any length.
bool IsInVisionCone(const glm::vec3& apex, const glm::vec3& forward, const glm::vec3& point, float fovAngle,
                    float distance);

}  // namespace game
