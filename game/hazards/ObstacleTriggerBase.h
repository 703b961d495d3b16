#pragma once
// ObstacleTriggerBase: a trigger zone that can be armed and disarmed from outside (a pressure
// plate arms it, a switch disarms it). The base arms nothing; damage zones and mines say
// what arming means for them. Each obstacle also keeps its own state across a revive: at a
// checkpoint the level takes a restore action that hands the obstacle's record back.
// Must not know: who arms it.
#include "engine/scene/Ref.h"
#include "game/characters/CheckpointData.h"
#include "game/levels/LevelObjectCheckpoint.h"
#include "game/triggers/TriggerBase.h"

namespace eng {
class Animator;
}

namespace game {

class ObstacleTriggerBase : public TriggerBase, public ILevelObjectCheckpoint {
 public:
  // Animator triggers of an obstacle's look.
  static const int ActivateAnimation;    // "Activate"
  static const int DeactivateAnimation;  // "Deactivate"

  virtual void Deactivate() {}
  virtual void Activate() {}

  bool IsActive() const { return _isActive; }
  eng::Animator* GetAnimator() const { return _animator.Get(); }
  void SetAnimator(eng::Animator* animator);

  // The obstacle's state now (nothing in the base), and putting it back.
  virtual std::shared_ptr<CheckpointData> GetCheckpointData() { return nullptr; }
  virtual void ApplyCheckpointData(const CheckpointData&) {}
  std::function<void()> SaveCheckpointState() override;

  void Describe(eng::Fields& f) override;

 protected:
  // Fires the animator trigger when there is an animator.
  void Animate(int trigger) const;

  eng::Ref<eng::Animator> _animator;  // optional
  bool _isActive = false;
};

}  // namespace game
