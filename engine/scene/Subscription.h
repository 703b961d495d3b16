#pragma once
// Subscription: the handle an Event gives back for each handler it takes. It owns the
// subscription: destroying it, resetting it or assigning another one over it ends the
// subscription, so an owner's teardown needs no unsubscribing by hand. It holds its event
// weakly, so it may outlive the event (ending it then does nothing). Move-only.
#include <cstdint>
#include <memory>
#include <utility>

namespace eng {

namespace detail {
// What a subscription needs of its event: a way to drop one handler by id.
class SubscriptionSource {
 public:
  virtual ~SubscriptionSource() = default;
  virtual void Unsubscribe(uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::SubscriptionSource> source, uint64_t id)
      : _source(std::move(source)), _id(id) {}
  ~Subscription() { Reset(); }

  Subscription(Subscription&& other) noexcept
      : _source(std::move(other._source)), _id(std::exchange(other._id, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _source = std::move(other._source);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Ends the subscription; nothing when empty or when the event is gone.
  void Reset() {
    if (_id == 0) return;
    if (auto source = _source.lock()) source->Unsubscribe(_id);
    _source.reset();
    _id = 0;
  }

  // Subscribed, and the event still exists.
  bool Active() const { return _id != 0 && !_source.expired(); }
  explicit operator bool() const { return Active(); }

 private:
  std::weak_ptr<detail::SubscriptionSource> _source;
  uint64_t _id = 0;
};

}  // namespace eng
