#pragma once
// Receivers of events placed in animation clips. Each gets OnEvent(eventKey) for a clip
// event on its node and acts on the first entry whose key equals the event's key exactly.
// AnimationKeysEventHandler forwards to the event bus; the group and combine handlers pass
// the event on to other handlers in order. The clip-event side binds to the animation
// module's receiver; the sound, effect and weapon receivers live with their services.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class AnimationEventHandler : public eng::Component {
 public:
  virtual void OnEvent(std::string_view eventKey) { (void)eventKey; }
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
