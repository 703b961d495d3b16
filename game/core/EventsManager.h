#pragma once
// EventsManager: the bus of events named by strings. It links parts that know nothing of
// each other (touch input reports drags, screen animations their end, buttons their clicks).
// Keys compare exactly. A send goes to a snapshot of the key's handlers in subscription
// order, so subscribing or unsubscribing during a send changes only the next send.
//
// Handlers are not owned: a handler unsubscribes before it goes. IEventHandler does that for
// every key when it is destroyed, so a forgotten subscription cannot call a dead object.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Singleton.h"

namespace game {

using EventParams = std::vector<std::any>;

class IEventHandler {
 public:
  virtual ~IEventHandler();
  // `pars` is empty when the sender gave none.
  virtual void OnEvent(std::string_view eventKey, const EventParams& pars) = 0;
};

struct EventHandlerInfo {
  IEventHandler* Handler = nullptr;
  bool ShouldAutoUnsubscribe = false;  // removed after the next delivery
  uint64_t Serial = 0;                 // tells apart repeated subscriptions of one handler
};

// A component that receives bus events.
class EventHandlerBase : public eng::Component, public IEventHandler {
 public:
  void OnEvent(std::string_view eventKey, const EventParams& pars) override = 0;
};

class EventsManager : public Singleton<EventsManager> {
 public:
  // The same handler may subscribe several times and then receives each send that often.
  void Subscribe(std::string_view key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe = false);
  // Removes the handler's first subscription to the key.
  void Unsubscribe(std::string_view key, IEventHandler* eventHandler);
  // Removes every subscription of the handler, under every key, and at once: a send in
  // progress skips it too (a handler destroyed by another handler).
  void UnsubscribeAll(IEventHandler* eventHandler);
  void Send(std::string_view key, const EventParams& pars = {});

  size_t SubscriptionCount(std::string_view key) const;

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using HandlerList = std::vector<EventHandlerInfo>;

  std::unordered_map<std::string, HandlerList, KeyHash, std::equal_to<>> _handlersDictionary;
  uint64_t _nextSerial = 1;
  int _sendDepth = 0;
  std::vector<IEventHandler*> _removedAtOnce;  // during a send
};

}  // namespace game
