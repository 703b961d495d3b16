#pragma once
// Ref<T>: the one way for an object to point at a node, component or asset it does not own.
// It reads as empty once its target is destroyed.
#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/platform/Assert.h"
#include "engine/scene/Object.h"

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _ptr(target), _handle(target ? target->Handle() : nullptr) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : _ptr(other.Get()), _handle(other.Get() ? other.Get()->Handle() : nullptr) {}

  T* Get() const { return (_handle && _handle->alive) ? _ptr : nullptr; }
  T* operator->() const {
    T* target = Get();
    ENG_ASSERT(target, "Ref used while empty or after its target was destroyed (test it, or use Get())");
    return target;
  }
  T& operator*() const {
    T* target = Get();
    ENG_ASSERT(target, "Ref used while empty or after its target was destroyed (test it, or use Get())");
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  // True when it was pointed at something, even if that has since been destroyed.
  bool WasSet() const { return _handle != nullptr; }
  void Reset() { _ptr = nullptr; _handle.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<ObjectHandle> _handle;
};

}  // namespace eng
