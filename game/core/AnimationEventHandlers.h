#pragma once
// Receivers of events placed in animation clips. A handler on the animated node (the node
// of the Animator) hears every event of the clips that animator plays, as OnEvent(key), and
// acts on the first entry whose key equals the event's key exactly. AnimationKeysEventHandler
// forwards to the event bus, the sounds handler plays an effect sound, the effect handler
// spawns an effect; the group and combine handlers pass the event on to other handlers in
// order. The weapon handler lives with the weapons (game/characters).
//
// Every handler on the animated node hears each event itself, so the handlers a group passes
// events to usually sit on other nodes; one on the animated node would hear it twice.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipEventReceiver.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class EffectSpawner;

class AnimationEventHandler : public eng::Component, public eng::ClipEventReceiver {
 public:
  virtual void OnEvent(std::string_view eventKey) { (void)eventKey; }

  // From the animator of this node.
  void OnClipEvent(const std::string& key) final { OnEvent(key); }
};

class AnimationKeysEventHandler : public AnimationEventHandler {
 public:
  struct Info {
    std::string Key;       // the clip event's key
    std::string EventKey;  // the bus key sent for it, without arguments
    void Describe(eng::Fields& f) {
      f("Key", Key);
      f("EventKey", EventKey);
    }
  };

  void Describe(eng::Fields& f) override { f("_infos", _infos); }

  void OnEvent(std::string_view eventKey) override;
  void SetInfos(std::vector<Info> infos) { _infos = std::move(infos); }

 private:
  std::vector<Info> _infos;
};

// Plays the sound named for the event as an effect sound.
class AnimationSoundsEventHandler : public AnimationEventHandler {
 public:
  struct EventInfo {
    std::string Key;
    std::string Sound;  // effect name in the sound settings
    void Describe(eng::Fields& f) {
      f("Key", Key);
      f("Sound", Sound);
    }
  };

  void Describe(eng::Fields& f) override { f("_eventInfos", _eventInfos); }
  void OnEvent(std::string_view eventKey) override;
  void SetEventInfos(std::vector<EventInfo> infos) { _eventInfos = std::move(infos); }

 private:
  std::vector<EventInfo> _eventInfos;
};

// Spawns the effect named for the event, at its spawner.
class AnimationEffectEventHandler : public AnimationEventHandler {
 public:
  struct EventInfo {
    std::string Key;
    eng::Ref<EffectSpawner> Effect;
    void Describe(eng::Fields& f);
  };

  void Describe(eng::Fields& f) override { f("_eventInfos", _eventInfos); }
  void OnEvent(std::string_view eventKey) override;
  void SetEventInfos(std::vector<EventInfo> infos) { _eventInfos = std::move(infos); }

 private:
  std::vector<EventInfo> _eventInfos;
};

// Passes each event to a list of handlers, in order. A handler that reaches itself again
// through the list is reported and the repeat is dropped.
class AnimationEventForwarder : public AnimationEventHandler {
 public:
  void OnEvent(std::string_view eventKey) override;

 protected:
  virtual const std::vector<eng::Ref<AnimationEventHandler>>& Targets() const = 0;

 private:
  bool _forwarding = false;
};

class AnimationGroupEventHandler : public AnimationEventForwarder {
 public:
  void SetHandlers(std::vector<eng::Ref<AnimationEventHandler>> handlers) { _handlers = std::move(handlers); }
  void Describe(eng::Fields& f) override { f("_handlers", _handlers); }

 protected:
  const std::vector<eng::Ref<AnimationEventHandler>>& Targets() const override { return _handlers; }

 private:
  std::vector<eng::Ref<AnimationEventHandler>> _handlers;
};

class CombineAnimationEventHandler : public AnimationEventForwarder {
 public:
  void SetEventHandlers(std::vector<eng::Ref<AnimationEventHandler>> handlers) {
    _eventHandlers = std::move(handlers);
  }
  void Describe(eng::Fields& f) override { f("_eventHandlers", _eventHandlers); }

 protected:
  const std::vector<eng::Ref<AnimationEventHandler>>& Targets() const override { return _eventHandlers; }

 private:
  std::vector<eng::Ref<AnimationEventHandler>> _eventHandlers;
};

}  // namespace game
