/*
 * Switches the animator's root motion on at state entry and off at exit, whatever it was before
 * entry.
 */
#include "game/characters/ActivateRootMotionInState.h"

#include "engine/anim/Animator.h"

namespace game {

namespace {
// The bool exists so that its initializer runs the registration during static initialization.
const bool Registered = [] {
  eng::StateBehaviourRegistry::Register<ActivateRootMotionInState>("ActivateRootMotionInState");
  return true;
}();
}  // namespace

void ActivateRootMotionInState::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  animator.SetApplyRootMotion(true);
}

void ActivateRootMotionInState::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  animator.SetApplyRootMotion(false);
}

}  // namespace game
