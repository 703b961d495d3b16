#pragma once
// ScriptableSingleton<T>: a read-only settings asset reached through T::Instance(). The first
// read loads the asset named after the type (ScriptableName) from the resource folder's
// root; when it is missing it logs "Can't find resource of <TypeName>" and uses a blank
// asset whose fields hold their declared defaults. T derives from eng::Object.
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "game/core/SingletonSupport.h"
#include "game/core/TypeName.h"

namespace game {

template <class T>
class ScriptableSingleton : public eng::Object {
 public:
  static constexpr std::string_view ScriptableName = TypeNameOf<T>();

  static T& Instance() {
    if (_instance && _binding.Valid()) return *_instance;
    SingletonRegistry::AddReset(&Forget);
    _binding = SceneBinding::ToCurrentScene();
    _instance = std::dynamic_pointer_cast<T>(SingletonRegistry::LoadAsset(ScriptableName));
    if (!_instance) {
      eng::Log::Error("Can't find resource of " + std::string(ScriptableName));
      _instance = std::make_shared<T>();
    }
    return *_instance;
  }

 private:
  static void Forget() {
    _instance.reset();
    _binding = {};
  }

  inline static std::shared_ptr<T> _instance;
  inline static SceneBinding _binding;
};

}  // namespace game
