#pragma once
// A scene system is an engine module's part of the frame (physics world, animators and
// tweens, renderer, input). Systems are owned by the scene and called in the frame's phases;
// within a phase, in ascending order, then in the order they were added.
namespace eng {

class Scene;
struct Clock;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;

  // Phase 1: window and input events.
  virtual void OnInputPhase(Scene&) {}
  // Phase 3, once per fixed step, after the OnPhysicsStep hooks: advance the world by
  // `step` seconds, then dispatch that step's contact hooks.
  virtual void OnPhysicsAdvance(Scene&, float /*step*/) {}
  // Phase 5, after the frame hooks and routines: animators and tweens.
  virtual void OnAnimate(Scene&, const Clock&) {}
  // Phase 7: drawing; skipped headless.
  virtual void OnRender(Scene&) {}
  // Phase 9, after deferred destruction.
  virtual void OnFrameEnd(Scene&) {}

  virtual int Order() const { return 0; }
};

}  // namespace eng
