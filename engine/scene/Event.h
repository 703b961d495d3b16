#pragma once
// Multicast events. Add appends a handler and returns the Subscription that owns it: the
// handler stays until that subscription is destroyed or reset (or the event goes). Raise
// calls a snapshot of the handlers in subscription order, so a handler that adds or ends
// subscriptions during a raise changes only the next raise. Raising allocates nothing: the
// list is copied on write, not on raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Subscription.h"

namespace eng {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Moving takes the handlers along, and their subscriptions keep pointing at them.
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Subscription Add(Handler handler) {
    if (!_list) _list = std::make_shared<List>();
    uint64_t id = _list->nextId++;
    auto next = _list->entries ? std::make_shared<std::vector<Entry>>(*_list->entries)
                               : std::make_shared<std::vector<Entry>>();
    next->push_back({id, std::move(handler)});
    _list->entries = std::move(next);
    return Subscription(std::weak_ptr<detail::SubscriptionSource>(_list), id);
  }

  // A member function of an object that must outlive the subscription (hold the
  // subscription in that object).
  template <class T>
  Subscription Add(T* object, void (T::*method)(Args...)) {
    return Add([object, method](Args... args) { (object->*method)(args...); });
  }

  // Drops every handler; their subscriptions then end without effect.
  void Clear() {
    if (_list) _list->entries.reset();
  }
  bool Empty() const { return Count() == 0; }
  size_t Count() const { return _list && _list->entries ? _list->entries->size() : 0; }

  void Raise(Args... args) const {
    if (!_list) return;
    auto snapshot = _list->entries;  // keeps the list alive while handlers edit the event
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.handler(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
  };
  struct List final : detail::SubscriptionSource {
    std::shared_ptr<const std::vector<Entry>> entries;
    uint64_t nextId = 1;

    void Unsubscribe(uint64_t id) override {
      if (!entries) return;
      for (size_t i = 0; i < entries->size(); ++i) {
        if ((*entries)[i].id != id) continue;
        auto next = std::make_shared<std::vector<Entry>>(*entries);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        entries = std::move(next);
        return;
      }
    }
  };

  // Made on the first Add; subscriptions hold it weakly.
  std::shared_ptr<List> _list;
};

}  // namespace eng
