#pragma once
// AnimationSystem: the scene system that advances every enabled Animator once per frame,
// after the frame hooks and routines (phase 5), in the order they were created, each with
// the game step or the real step as it asks. Animators add and remove themselves when they
// are enabled and disabled; an animator enabled during the walk starts the next frame.
//
// The walk shares one ClipSampleCache: animators playing the same clip at the same clip time
// evaluate its curves once per frame. In windowed play (while the scene renders) a far
// sampling setting may let animators far from the viewer write their pose on fewer frames;
// their time, transitions, behaviours, clip events and root motion still run every frame.
// Headless runs and tests always write every pose, so they stay deterministic.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/ClipSampleCache.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Animator;

// Pose sampling by distance from the viewer, in windowed play only.
struct FarSampling {
  // Within this many metres of the viewer an animator writes its pose every frame; usually 20.
  float nearDistance = 20.0f;
  // Beyond it, one frame in this many (spread over the animators); 1 writes every frame.
  int farInterval = 2;
  // The viewer's world position (the main camera's); false when there is none this frame.
  std::function<bool(glm::vec3& position)> viewer;
};

class AnimationSystem : public SceneSystem {
 public:
  void Add(Animator* animator);
  void Remove(Animator* animator);
  size_t Count() const;

  // Installs or (with no viewer) removes far sampling. It applies only while the scene renders.
  void SetFarSampling(FarSampling settings);
  const FarSampling& GetFarSampling() const { return _far; }
  // The last walk's samples: how many were asked for and how many were taken.
  const ClipSampleCache& Samples() const { return _samples; }

  void OnAnimate(Scene& scene, const Clock& clock) override;
  // Animators before tweens, so a tween of the same property has the last word.
  int Order() const override { return 100; }

 private:
  bool WritesPose(const Animator& animator, bool far, const glm::vec3& viewer) const;

  std::vector<Animator*> _animators;  // by creation order; nullptr = removed during a walk
  std::vector<Animator*> _pending;    // added during a walk
  bool _walking = false;
  bool _holes = false;
  ClipSampleCache _samples;
  FarSampling _far;
  uint64_t _frame = 0;
};

}  // namespace eng
