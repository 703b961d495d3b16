/*
 * Turns character actions into animator parameters and picks an idle clip to suit the character's
 * team. Initialize lays an override table over the animator's controller; idle picks and reloaded
 * clips are written to that table, and are dropped while there is none. The run flag drives both
 * the IsRun parameter and root motion, and leaving a run picks the idle again. Without an animator
 * the parameter calls do nothing.
 */
#include "game/characters/AnimatorControllerBase.h"
#include "engine/content/TypeRegistry.h"

#include "engine/anim/Animator.h"
#include "game/characters/CharacterBase.h"
#include "game/core/RandomUtils.h"

namespace game {

ENG_COMPONENT(AnimatorControllerBase);

// Hashed once here, so the calls below pass an int instead of a string each time.
const int AnimatorControllerBase::IsRunParameterName = eng::Animator::StringToHash("IsRun");
const int AnimatorControllerBase::Attack = eng::Animator::StringToHash("Attack");
const int AnimatorControllerBase::Turn = eng::Animator::StringToHash("Turn");
const int AnimatorControllerBase::IsWeapon = eng::Animator::StringToHash("IsWeapon");

void AnimatorControllerBase::Describe(eng::Fields& f) {
  f("_character", _character);
  f("_animator", _animator);
  f("_idleAnimations", _idleAnimations);
  f("_isStartRun", _isStartRun);
}

void AnimatorControllerBase::Initialize() {
  if (eng::Animator* animator = _animator.Get()) {
    animator->SetEnabled(true);
    _animatorOverrideController = std::make_shared<eng::AnimatorOverrides>(animator->Controller());
    animator->SetOverrides(_animatorOverrideController);
  }
  if (_isStartRun) {
    SetIsRun(true);
    return;
  }
  // Read before the refresh below can override the slot; afterwards it could return a team clip
  // instead of the default.
  if (_animatorOverrideController) _defaultIdleAnimation = _animatorOverrideController->Get(IdleAnimation);
  // Called directly because SetIsRun returns early, without a refresh, when _isRun is already
  // false.
  RefreshIdleAnimation();
  SetIsRun(false);
}

void AnimatorControllerBase::Dispose() {
  if (eng::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}

void AnimatorControllerBase::SetIsRun(bool isRun) {
  if (_isRun == isRun) return;
  _isRun = isRun;
  if (!isRun) RefreshIdleAnimation();
  if (eng::Animator* animator = _animator.Get()) {
    animator->SetBool(IsRunParameterName, isRun);
    // Root motion is the inverse of running: off during a run, on otherwise.
    animator->SetApplyRootMotion(!isRun);
  }
}

void AnimatorControllerBase::RefreshIdleAnimation() {
  if (!_animatorOverrideController) return;
  // Without a character the team is None, which can still match an entry listed for None.
  CharacterTeam team = _character ? _character->GetCharacterTeam() : CharacterTeam::None;
  for (const TeamAnimations& entry : _idleAnimations) {
    if (entry.Team == team) {
      // An entry without clips keeps the controller's own idle clip rather than failing.
      if (entry.AnimationClips.empty()) {
        if (_defaultIdleAnimation) _animatorOverrideController->Set(IdleAnimation, _defaultIdleAnimation);
        return;
      }
      // The result is used as an index, so the upper bound must be exclusive: with 3 clips the
      // valid picks are 0 to 2.
      int index = RandomUtils::Range(0, static_cast<int>(entry.AnimationClips.size()));
      _animatorOverrideController->Set(IdleAnimation, entry.AnimationClips[static_cast<size_t>(index)]);
      return;
    }
    // Runs for each entry passed over, so the default remains if no team matches, while a later
    // match overwrites it. With no entries at all the slot is left untouched.
    if (_defaultIdleAnimation) _animatorOverrideController->Set(IdleAnimation, _defaultIdleAnimation);
  }
}

void AnimatorControllerBase::PlayAttack() {
  if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(Attack);
}

void AnimatorControllerBase::PlayWeapon(bool isActive) {
  if (eng::Animator* animator = _animator.Get()) animator->SetBool(IsWeapon, isActive);
}

void AnimatorControllerBase::PlayTurn() {
  if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(Turn);
}

void AnimatorControllerBase::ReloadAnimationClip(eng::Ref<eng::AnimationClip> clip, std::string_view state) {
  if (_animatorOverrideController) _animatorOverrideController->Set(state, std::move(clip));
}

void AnimatorControllerBase::SetAnimator(eng::Animator* animator) { _animator = animator; }

}  // namespace game
