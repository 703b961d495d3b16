#pragma once
// State behaviours that report an animator state's changes to the rest of the game.
// StateMachineCustomBehaviour raises events on entering and leaving its state (the screen
// base waits on a hide animation's exit with it); StateAnimatorListener sends a bus key when
// its state is left. Content names them "StateMachineCustomBehaviour" and
// "StateAnimatorListener" (with "exitKey"). Each animator has its own instances: reach them
// with Animator::GetBehaviours.
#include <string>

#include "engine/anim/StateBehaviour.h"
#include "engine/scene/Event.h"

namespace game {

class StateMachineCustomBehaviour : public eng::StateBehaviour {
 public:
  // The entered state's information; valid during the raise only.
  eng::Event<const eng::AnimatorStateInfo&> OnStateEnterEvent;
  eng::Event<> OnStateExitEvent;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
};

class StateAnimatorListener : public eng::StateBehaviour {
 public:
  void Configure(const eng::BehaviourFields& fields) override;
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;

  const std::string& ExitKey() const { return exitKey; }
  void SetExitKey(std::string key) { exitKey = std::move(key); }

 private:
  std::string exitKey;  // bus key sent, without arguments, when the state is left; empty: none
};

}  // namespace game
