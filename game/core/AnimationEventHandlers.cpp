#include "game/core/AnimationEventHandlers.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/core/EventsManager.h"

namespace game {

ENG_COMPONENT(AnimationKeysEventHandler);
ENG_COMPONENT(AnimationGroupEventHandler);
ENG_COMPONENT(CombineAnimationEventHandler);

void AnimationKeysEventHandler::OnEvent(std::string_view eventKey) {
  for (const Info& info : _infos) {
    if (info.Key != eventKey) continue;
    EventsManager::Instance().Send(info.EventKey);
    return;
  }
}

void AnimationEventForwarder::OnEvent(std::string_view eventKey) {
  if (_forwarding) {
    eng::Log::Error("Animation event '" + std::string(eventKey) + "' loops back to the handler on '" +
                    GetNode().Path() + "'; dropped");
    return;
  }
  _forwarding = true;
  // Copied: a handler may edit the list while it runs.
  auto targets = Targets();
  for (auto& target : targets)
    if (target) target->OnEvent(eventKey);
  _forwarding = false;
}

}  // namespace game
