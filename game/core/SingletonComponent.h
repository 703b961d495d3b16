#pragma once
// SingletonComponent<T>: a service that is a component on a scene node, reached only through
// T::Instance() and made on first use. The first read finds a node named after the type
// ("LevelsManager"), else instantiates the template "Prefabs/<TypeName>", else makes a new
// node with a fresh T. The node is kept across scene loads and Initialize() runs once.
//
// A type whose content always carries a subclass (GameStateManager holds a
// LocalGameStateManager) may declare `static T* AddFreshComponent(eng::Node&)` to choose the
// component that a node without a template gets.
//
// Instances belong to the scene they live in: when their node or the scene is destroyed,
// the next Instance() makes a new one.
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/core/SingletonSupport.h"
#include "game/core/TypeName.h"

namespace game {

template <class T>
class SingletonComponent : public eng::Component, public IInitable {
 public:
  // The resource sub-folder that holds service templates.
  static constexpr std::string_view ResourcesPath = "Prefabs/";

  static T& Instance() {
    if (T* existing = _instance.Get()) return *existing;
    return Create();
  }
  // The instance if it exists, without making one (for teardown paths).
  static T* TryGetInstance() { return _instance.Get(); }
  static bool HasInstance() { return _instance.Get() != nullptr; }

  void Initialize() override {}
  // Does nothing: X::Instance().DummyCall() forces a service into existence.
  virtual void DummyCall() {}

 private:
  static T* AddFresh(eng::Node& node) {
    if constexpr (requires(eng::Node& n) { T::AddFreshComponent(n); })
      return T::AddFreshComponent(node);
    else
      return node.AddComponent<T>();
  }

  static T& Create() {
    constexpr std::string_view typeName = TypeNameOf<T>();
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) SingletonRegistry::FailNoScene(typeName);
    SingletonRegistry::AddReset(&Forget);

    T* component = nullptr;
    if (eng::Node* found = scene->Find(typeName)) {
      component = found->GetComponent<T>();
      if (!component)
        eng::Log::Error("Node '" + found->Path() + "' is named after the service " + std::string(typeName) +
                        " but has no such component; making a new one");
    }
    if (!component) {
      std::string path = std::string(ResourcesPath) + std::string(typeName);
      if (eng::Node* spawned = SingletonRegistry::SpawnTemplate(*scene, path)) {
        component = spawned->GetComponent<T>();
        if (!component) {
          eng::Log::Error("Template '" + path + "' has no " + std::string(typeName) +
                          " component; adding a fresh one");
          component = AddFresh(*spawned);
        }
      }
    }
    if (!component) component = AddFresh(*scene->CreateNode(std::string(typeName)));

    _instance = eng::Ref<T>(component);
    scene->KeepAcrossLoads(&component->GetNode());
    component->Initialize();
    return *component;
  }

  static void Forget() { _instance.Reset(); }

  inline static eng::Ref<T> _instance;
};

}  // namespace game
