#pragma once
// TweenSystem: the scene's tweening service, reached with
// `scene.GetOrAddSystem<TweenSystem>()` (or TweenSystem::Of(scene)). It owns every tween
// as a pooled record (an idle frame and a steady stream of tweens allocate nothing once the
// pool has grown) and advances them in the animation phase, after the animators, each with
// the game step or the real step as it asks.
//
// Every tween may name a target object; when the target is destroyed the tween stops
// silently (no more writes, no completion). Node tweens take the node as their target.
// Tweens made while the system walks (in a completion callback) start at the next frame.
// The interface toolkit adds its own convenience tweens (alpha, fill amount) on Float.
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/Tween.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Node;
class Object;
class Scene;

class TweenSystem : public SceneSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  static TweenSystem& Of(Scene& scene);

  // --- values through a setter ---
  Tween Float(Ref<Object> target, float from, float to, float duration, std::function<void(float)> set);
  // From the value `get` gives when the tween starts.
  Tween Float(Ref<Object> target, std::function<float()> get, float to, float duration,
              std::function<void(float)> set);
  // Whole numbers, rounded to nearest on the way (counters).
  Tween Int(Ref<Object> target, int from, int to, float duration, std::function<void(int)> set);
  Tween Vec2(Ref<Object> target, glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> set);
  Tween Vec3(Ref<Object> target, glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> set);
  Tween Vec4(Ref<Object> target, glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> set);

  // --- nodes, from their current values ---
  Tween Move(Node& node, glm::vec3 worldPosition, float duration);
  // One world axis (0 x, 1 y, 2 z); the others stay free for other tweens.
  Tween MoveAxis(Node& node, int axis, float value, float duration);
  Tween LocalMove(Node& node, glm::vec3 localPosition, float duration);
  // To Euler angles in degrees, the shortest way round (a quarter turn back rather than
  // three forward).
  Tween Rotate(Node& node, glm::vec3 worldEuler, float duration);
  Tween LocalRotate(Node& node, glm::vec3 localEuler, float duration);
  Tween Scale(Node& node, glm::vec3 localScale, float duration);
  Tween Scale(Node& node, float uniformScale, float duration) {
    return Scale(node, glm::vec3(uniformScale), duration);
  }

  // Kills every tween whose target is this object; with complete, completes them instead.
  // Returns how many.
  int KillAll(const Object* target, bool complete = false);
  void KillAll();
  // Active tweens (paused ones included).
  size_t ActiveCount() const;

  void OnAnimate(Scene& scene, const Clock& clock) override;
  int Order() const override { return 110; }

 private:
  Tween Create(Ref<Object> target, int channels, float duration);

  std::shared_ptr<TweenPool> _pool;
};

}  // namespace eng
