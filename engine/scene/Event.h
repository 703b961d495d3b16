#pragma once
// Multicast events. Add appends a handler and returns the Subscription that owns it: the
// handler stays until that subscription is destroyed or reset (or the event goes). Raise
// calls a snapshot of the handlers in subscription order, so a handler that adds or ends
// subscriptions during a raise changes only the next raise. Raising allocates nothing: the
// list is copied on write, not on raise, and only while a raise holds it; otherwise it is
// edited in place, so a steady churn of subscriptions reuses its storage.
#include <cstdint>
#include <cstring>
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
    Entry entry;
    entry.handler = std::move(handler);
    return AddEntry(std::move(entry));
  }

  // A member function of an object that must outlive the subscription (hold the
  // subscription in that object).
  template <class T>
  Subscription Add(T* object, void (T::*method)(Args...)) {
    Entry entry;
    entry.Bind(object, method);
    return AddEntry(std::move(entry));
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
    for (const Entry& e : *snapshot) e.Call(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Entry {
    uint64_t id = 0;
    Handler handler;
    // Or a member function, kept out of std::function: an object and a method pointer do
    // not fit its inline buffer, which would make every subscription a heap call.
    void* object = nullptr;
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
    void (*thunk)(void* object, const unsigned char* method, Args... args) = nullptr;

    template <class T>
    void Bind(T* target, void (T::*member)(Args...)) {
      static_assert(sizeof(member) <= sizeof(method), "member function pointer larger than expected");
      object = target;
      std::memcpy(method, &member, sizeof(member));
      thunk = [](void* self, const unsigned char* bytes, Args... args) {
        void (T::*m)(Args...);
        std::memcpy(&m, bytes, sizeof(m));
        (static_cast<T*>(self)->*m)(args...);
      };
    }
    void Call(Args... args) const {
      if (thunk)
        thunk(object, method, args...);
      else
        handler(args...);
    }
  };
  struct List final : detail::SubscriptionSource {
    std::shared_ptr<std::vector<Entry>> entries;
    uint64_t nextId = 1;

    // The list to edit: in place unless a raise holds it as its snapshot, so subscribing
    // and ending subscriptions reuse the list's storage.
    std::vector<Entry>& Writable() {
      if (!entries)
        entries = std::make_shared<std::vector<Entry>>();
      else if (entries.use_count() > 1)
        entries = std::make_shared<std::vector<Entry>>(*entries);
      return *entries;
    }

    void Unsubscribe(uint64_t id) override {
      if (!entries) return;
      for (size_t i = 0; i < entries->size(); ++i) {
        if ((*entries)[i].id != id) continue;
        std::vector<Entry>& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  };

  Subscription AddEntry(Entry entry) {
    if (!_list) _list = std::make_shared<List>();
    uint64_t id = _list->nextId++;
    entry.id = id;
    _list->Writable().push_back(std::move(entry));
    return Subscription(std::weak_ptr<detail::SubscriptionSource>(_list), id);
  }

  // Made on the first Add; subscriptions hold it weakly.
  std::shared_ptr<List> _list;
};

}  // namespace eng
