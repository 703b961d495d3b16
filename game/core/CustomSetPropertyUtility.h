#pragma once
// Store-if-changed setters for layout code: each stores the new value and returns true only
// when it differs from the current one.
#include <cmath>
#include <memory>

#include <glm/vec4.hpp>

namespace game {

struct CustomSetPropertyUtility {
  // Unchanged (false) when all four channels are approximately equal.
  static bool SetColor(glm::vec4& current, const glm::vec4& value) {
    constexpr float Near = 1e-5f;
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && std::fabs(current[i] - value[i]) < Near;
    if (same) return false;
    current = value;
    return true;
  }
  template <class T>
  static bool SetStruct(T& current, const T& value) {
    if (current == value) return false;
    current = value;
    return true;
  }
  // References compare by identity; two empty ones count as equal.
  template <class T>
  static bool SetClass(std::shared_ptr<T>& current, const std::shared_ptr<T>& value) {
    if (current == value) return false;
    current = value;
    return true;
  }
};

}  // namespace game
