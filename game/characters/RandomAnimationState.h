#pragma once
// A state behaviour that picks one of several attack variants: entering its state sets the
// integer "IdWeapon" to a random whole number in [0, _countAnimations), which the state's
// transitions read. Content names it "RandomAnimationState" with "_countAnimations".
#include "engine/anim/StateBehaviour.h"

namespace game {

class RandomAnimationState : public eng::StateBehaviour {
 public:
  static const int IdWeapon;  // integer "IdWeapon"

  void Configure(const eng::BehaviourFields& fields) override;
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;

  int CountAnimations() const { return _countAnimations; }
  void SetCountAnimations(int count) { _countAnimations = count; }

 private:
  int _countAnimations = 1;  // variants to pick from, usually 2 or 3
};

}  // namespace game
