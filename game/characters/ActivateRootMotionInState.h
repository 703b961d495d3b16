#pragma once
// A state behaviour that lets the clip move the character: root motion is on while its
// state plays and off when it is left. Content names it "ActivateRootMotionInState".
#include "engine/anim/StateBehaviour.h"

namespace game {

class ActivateRootMotionInState : public eng::StateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
};

}  // namespace game
