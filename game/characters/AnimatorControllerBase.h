#pragma once
// The character's animation: a small wrapper around the engine animator with a run flag, an
// attack trigger, a held-weapon flag, a turn trigger and a team-dependent idle clip, put into
// the "Idle" slot of a clip-override layer each time the character stops running. Every
// parameter write is skipped when there is no animator. Owned by the character's node;
// started and stopped by the character. Must not know: movement, combat.
#include "engine/content/Fields.h"
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorOverrides.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterTeam.h"

namespace eng {
class Animator;
}

namespace game {

class CharacterBase;

// Idle clips for one team; one is picked at random each time the character stops.
struct TeamAnimations {
  CharacterTeam Team = CharacterTeam::None;
  std::vector<eng::Ref<eng::AnimationClip>> AnimationClips;

  void Describe(eng::Fields& f) {
    f("Team", Team);
    f("AnimationClips", AnimationClips);
  }
};

class AnimatorControllerBase : public eng::Component {
 public:
  static const int IsRunParameterName;  // bool "IsRun"
  static const int Attack;              // trigger "Attack"
  static const int Turn;                // trigger "Turn"
  static const int IsWeapon;            // bool "IsWeapon"
  static constexpr std::string_view IdleAnimation = "Idle";

  virtual void Initialize();
  virtual void Dispose();

  bool IsRun() const { return _isRun; }
  void SetIsRun(bool isRun);

  void PlayAttack();
  void PlayWeapon(bool isActive);
  void PlayTurn();
  // Puts a clip into the override slot named `state`.
  void ReloadAnimationClip(eng::Ref<eng::AnimationClip> clip, std::string_view state);

  eng::Animator* Animator() const { return _animator.Get(); }
  void SetAnimator(eng::Animator* animator);
  const std::shared_ptr<eng::AnimatorOverrides>& OverrideController() const { return _animatorOverrideController; }
  const eng::Ref<eng::AnimationClip>& DefaultIdleAnimation() const { return _defaultIdleAnimation; }
  std::vector<TeamAnimations>& IdleAnimations() { return _idleAnimations; }
  void SetStartRun(bool isStartRun) { _isStartRun = isStartRun; }

  void Describe(eng::Fields& f) override;

 private:
  void RefreshIdleAnimation();

  eng::Ref<CharacterBase> _character;
  eng::Ref<eng::Animator> _animator;  // the engine animator of the model; may be empty
  std::vector<TeamAnimations> _idleAnimations;
  bool _isStartRun = true;
  std::shared_ptr<eng::AnimatorOverrides> _animatorOverrideController;
  eng::Ref<eng::AnimationClip> _defaultIdleAnimation;
  bool _isRun = false;
};

}  // namespace game
