#pragma once
// AnimationSystem: the scene system that advances every enabled Animator once per frame,
// after the frame hooks and routines (phase 5), in the order they were created, each with
// the game step or the real step as it asks. Animators add and remove themselves when they
// are enabled and disabled; an animator enabled during the walk starts the next frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace eng {

class Animator;

class AnimationSystem : public SceneSystem {
 public:
  void Add(Animator* animator);
  void Remove(Animator* animator);
  size_t Count() const;

  void OnAnimate(Scene& scene, const Clock& clock) override;
  // Animators before tweens, so a tween of the same property has the last word.
  int Order() const override { return 100; }

 private:
  std::vector<Animator*> _animators;  // by creation order; nullptr = removed during a walk
  std::vector<Animator*> _pending;    // added during a walk
  bool _walking = false;
  bool _holes = false;
};

}  // namespace eng
