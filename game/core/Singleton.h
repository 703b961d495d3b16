#pragma once
// Singleton<T>: a plain service object (no scene node), reached only through T::Instance().
// The first read constructs T with its default constructor and calls Initialize() once.
// The instance belongs to the scene that was current when it was made (see SingletonSupport.h).
#include "game/core/SingletonSupport.h"

namespace game {

template <class T>
class Singleton : public IInitable {
 public:
  Singleton() = default;
  ~Singleton() override = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  static T& Instance() {
    if (_instance && _binding.Valid()) return *_instance;
    Forget();  // made in a scene that is gone
    SingletonRegistry::AddReset(&Forget);
    _binding = SceneBinding::ToCurrentScene();
    _instance = new T();
    _instance->Initialize();
    return *_instance;
  }
  static T* TryGetInstance() { return _instance && _binding.Valid() ? _instance : nullptr; }
  static bool HasInstance() { return TryGetInstance() != nullptr; }

  void Initialize() override {}
  // Does nothing: X::Instance().DummyCall() forces a service into existence.
  virtual void DummyCall() {}

 private:
  static void Forget() {
    T* old = _instance;
    _instance = nullptr;
    _binding = {};
    delete old;
  }

  // A plain pointer: safe to read during static teardown.
  inline static T* _instance = nullptr;
  inline static SceneBinding _binding;
};

}  // namespace game
