#pragma once
// ScriptableSingleton<T>: a read-only settings asset reached through T::Instance(). The first
// read loads the asset named after the type (ScriptableName, "HapticSettings") from the
// resource folder's root through the content module; when it is missing it logs
// "Can't find resource of <TypeName>" and uses a blank asset whose fields hold their declared
// defaults. T derives from this base (so from eng::Asset), describes its fields and is
// registered with ENG_ASSET(T); the resource folder owns the loaded asset.
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonSupport.h"
#include "game/core/TypeName.h"

namespace game {

template <class T>
class ScriptableSingleton : public eng::Asset {
 public:
  static constexpr std::string_view ScriptableName = TypeNameOf<T>();

  static T& Instance() {
    if (T* loaded = _instance.Get(); loaded && _binding.Valid()) return *loaded;
    SingletonRegistry::AddReset(&Forget);
    _binding = SceneBinding::ToCurrentScene();
    _instance = eng::Resources::Load<T>(ScriptableName, "Can't find resource of " + std::string(ScriptableName));
    if (T* loaded = _instance.Get()) return *loaded;
    // Only a type the registry does not know as a settings asset gets here; the resource
    // folder has already reported the missing file.
    if (!_blank) {
      _blank = std::make_unique<T>();
      _blank->OnLoaded();
    }
    return *_blank;
  }

 private:
  static void Forget() {
    _instance.Reset();
    _binding = {};
  }

  inline static eng::Ref<T> _instance;
  inline static std::unique_ptr<T> _blank;
  inline static SceneBinding _binding;
};

}  // namespace game
