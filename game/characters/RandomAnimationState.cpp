/*
 * Gives an animator state a fresh random variant number on each entry. The behaviour registers
 * itself during static initialization, and Configure raises a content count below 1 to 1 so that
 * the range is not empty.
 */
#include "game/characters/RandomAnimationState.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "game/core/RandomUtils.h"

namespace game {

const int RandomAnimationState::IdWeapon = eng::Animator::StringToHash("IdWeapon");

namespace {
const bool Registered = [] {
  eng::StateBehaviourRegistry::Register<RandomAnimationState>("RandomAnimationState");
  return true;
}();
}  // namespace

void RandomAnimationState::Configure(const eng::BehaviourFields& fields) {
  _countAnimations = fields.Int("_countAnimations", _countAnimations);
  if (_countAnimations < 1) {
    eng::Log::Error(fields.Where() + "._countAnimations: must be at least 1; using 1");
    _countAnimations = 1;
  }
}

void RandomAnimationState::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  // With a count of 3 this sets 0, 1 or 2.
  animator.SetInteger(IdWeapon, RandomUtils::Range(0, _countAnimations));
}

}  // namespace game
