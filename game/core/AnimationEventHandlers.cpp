/*
 * Turns the key of a clip event into an action. The keys, sounds and effect handlers scan their
 * own entry lists from the front, and a key that no entry has is ignored silently. The forwarder
 * does not look at the key at all: it hands it to the targets its subclass supplies, with a flag
 * guarding against cycles.
 */
#include "game/core/AnimationEventHandlers.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectComponents.h"
#include "game/core/EventsManager.h"
#include "game/services/SoundManager.h"

namespace game {

ENG_COMPONENT(AnimationKeysEventHandler);
ENG_COMPONENT(AnimationSoundsEventHandler);
ENG_COMPONENT(AnimationEffectEventHandler);
ENG_COMPONENT(AnimationGroupEventHandler);
ENG_COMPONENT(CombineAnimationEventHandler);

void AnimationKeysEventHandler::OnEvent(std::string_view eventKey) {
  for (const Info& info : _infos) {
    if (info.Key != eventKey) continue;
    EventsManager::Instance().Send(info.EventKey);
    return;
  }
}

void AnimationSoundsEventHandler::OnEvent(std::string_view eventKey) {
  for (const EventInfo& info : _eventInfos) {
    if (info.Key != eventKey) continue;
    // A matching entry with an empty sound plays nothing but still ends the search, so it hides
    // later entries with the same key.
    if (!info.Sound.empty()) SoundManager::Instance().PlaySfx(info.Sound);
    return;
  }
}

void AnimationEffectEventHandler::EventInfo::Describe(eng::Fields& f) {
  f("Key", Key);
  f("Effect", Effect);
}

void AnimationEffectEventHandler::OnEvent(std::string_view eventKey) {
  for (const EventInfo& info : _eventInfos) {
    if (info.Key != eventKey) continue;
    if (EffectSpawner* spawner = info.Effect.Get())
      EffectsUtils::Spawn(*spawner);
    else
      eng::Log::Warning("Animation event '" + info.Key + "' on '" + GetNode().Path() + "' names no effect");
    return;
  }
}

void AnimationEventForwarder::OnEvent(std::string_view eventKey) {
  // Set only during a pass: if A forwards to B and B back to A, the second entry into A ends here
  // instead of recursing without end.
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
