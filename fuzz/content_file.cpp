// A template and a settings asset of any content, loaded through the resource folder as the
// game loads them (every registered component and asset type is known), and the template
// cloned into a scene.
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/TestWorld.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static const bool rooted = [] {
    eng::Resources::SetRoot((fuzz::Scratch::Path() / "Resources").string());
    return true;
  }();
  (void)rooted;
  const std::filesystem::path root = fuzz::Scratch::Path() / "Resources";
  fuzz::WriteFile(root / "Fuzz.prefab", data, size);
  fuzz::WriteFile(root / "Fuzz.asset", data, size);
  {
    eng::TestWorld world;
    if (eng::Ref<eng::Template> loaded = eng::Resources::Load<eng::Template>("Fuzz.prefab")) {
      if (eng::Node* copy = eng::Clone(*loaded, nullptr)) world.Destroy(copy);
    }
    (void)eng::Resources::Load("Fuzz.asset");
    eng::Resources::UnloadAll();
  }
  return 0;
}
