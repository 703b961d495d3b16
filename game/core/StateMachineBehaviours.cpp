/*
 * Passes animator state changes on, either as events on the behaviour itself or as a key sent
 * through EventsManager.
 */
#include "game/core/StateMachineBehaviours.h"

#include "game/core/EventsManager.h"

namespace game {

namespace {
// Initialising this constant runs both registrations as a side effect, so no explicit call is
// needed; the value itself carries no information.
const bool Registered = [] {
  eng::StateBehaviourRegistry::Register<StateMachineCustomBehaviour>("StateMachineCustomBehaviour");
  eng::StateBehaviourRegistry::Register<StateAnimatorListener>("StateAnimatorListener");
  return true;
}();
}  // namespace

void StateMachineCustomBehaviour::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo& info) {
  OnStateEnterEvent.Raise(info);
}

void StateMachineCustomBehaviour::OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&) {
  OnStateExitEvent.Raise();
}

void StateAnimatorListener::Configure(const eng::BehaviourFields& fields) {
  // The present key is handed over as the fallback value.
  exitKey = fields.String("exitKey", exitKey);
}

void StateAnimatorListener::OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&) {
  if (!exitKey.empty()) EventsManager::Instance().Send(exitKey);
}

}  // namespace game
