#pragma once
// Multicast events. Add appends a handler; Remove takes out one matching subscription (the
// last one added, as with delegates); Raise calls a snapshot of the handlers in
// subscription order, so a handler that adds or removes during a raise changes only the
// next raise. Raising allocates nothing: the list is copied on write, not on raise.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// Identifies one subscription, to remove it later.
struct Subscription {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Subscription Add(Handler handler) { return Insert(std::move(handler), nullptr, {}); }

  // A member-function subscription, removable by the same pair.
  template <class T>
  Subscription Add(T* object, void (T::*method)(Args...)) {
    return Insert([object, method](Args... args) { (object->*method)(args...); }, object,
                  KeyOf(method));
  }

  bool Remove(Subscription subscription) {
    return RemoveWhere([&](const Entry& e) { return e.id == subscription.id; });
  }

  template <class T>
  bool Remove(T* object, void (T::*method)(Args...)) {
    auto key = KeyOf(method);
    return RemoveWhere([&](const Entry& e) { return e.object == object && e.method == key; });
  }

  // Removes every subscription made for this object.
  void RemoveAll(const void* object) {
    while (RemoveWhere([&](const Entry& e) { return e.object == object; })) {
    }
  }

  void Clear() { _entries.reset(); }
  bool Empty() const { return !_entries || _entries->empty(); }
  size_t Count() const { return _entries ? _entries->size() : 0; }

  void Raise(Args... args) const {
    auto snapshot = _entries;  // keeps the list alive while handlers edit the event
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.handler(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  using MethodKey = std::array<unsigned char, 16>;
  struct Entry {
    uint64_t id;
    Handler handler;
    const void* object;
    MethodKey method;
  };

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  Subscription Insert(Handler handler, const void* object, MethodKey method) {
    static uint64_t nextId = 1;
    auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries)
                         : std::make_shared<std::vector<Entry>>();
    uint64_t id = nextId++;
    next->push_back({id, std::move(handler), object, method});
    _entries = std::move(next);
    return Subscription{id};
  }

  template <class Pred>
  bool RemoveWhere(Pred pred) {
    if (!_entries) return false;
    for (size_t i = _entries->size(); i-- > 0;) {
      if (pred((*_entries)[i])) {
        auto next = std::make_shared<std::vector<Entry>>(*_entries);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        _entries = std::move(next);
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<const std::vector<Entry>> _entries;
};

}  // namespace eng
