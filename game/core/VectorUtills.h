#pragma once
// Vector component edits and comparisons by axis, and one-component edits of a node's
// local Euler angles and position.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {
class Node;
}

namespace game {

enum class VectorAxis : int32_t { X = 1, Y = 2, Z = 4, All = -1 };

constexpr VectorAxis operator|(VectorAxis a, VectorAxis b) {
  return static_cast<VectorAxis>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasAxis(VectorAxis set, VectorAxis flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

class VectorUtills {
 public:
  static glm::vec2 SetX(glm::vec2 v, float x) { return {x, v.y}; }
  static glm::vec2 SetY(glm::vec2 v, float y) { return {v.x, y}; }
  static glm::vec3 SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
  static glm::vec3 SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
  static glm::vec3 SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
  static glm::vec3 ToVector3(glm::vec2 v) { return {v.x, v.y, 0.0f}; }

  // One component of the node's local Euler angles (degrees) or local position.
  static void SetXRotation(eng::Node& node, float value);
  static void SetYRotation(eng::Node& node, float value);
  static void SetZRotation(eng::Node& node, float value);
  static void SetXPosition(eng::Node& node, float value);
  static void SetYPosition(eng::Node& node, float value);
  static void SetZPosition(eng::Node& node, float value);

  // True when every component named in `axis` differs by less than `accuracy` (so never
  // with an accuracy of 0).
  static bool IsEquals(glm::vec3 vector1, glm::vec3 vector2, VectorAxis axis, float accuracy);
  static bool IsEquals(glm::vec3 vector1, glm::vec3 vector2, float accuracy) {
    return IsEquals(vector1, vector2, VectorAxis::All, accuracy);
  }

  static glm::vec3 Invert(glm::vec3 v) { return {1.0f / v.x, 1.0f / v.y, 1.0f / v.z}; }
  // Components named in `axis` stay, the others become 0.
  static glm::vec3 CorrectAxis(glm::vec3 vector, VectorAxis axis);
};

}  // namespace game
