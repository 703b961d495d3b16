// Images of a screen template take their sprites from the resource folder, under the same
// path rules as every other file content names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UiTestScene.h"
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace {

TEST(UiContent, SpritesResolveThroughTheResourceFolderAndShareTexturesWithMaterials) {
  namespace fs = std::filesystem;
  // The resource root is shared by the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  const std::string saved = eng::Resources::Root();
  // The process id keeps test processes running side by side out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("crowdlock_ui_content_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Sprites");
  // Four bytes for each of 3 x 2 pixels. The sides differ so that a swapped width and height would
  // fail the size check.
  std::vector<uint8_t> pixels(3 * 2 * 4, 255);
  ASSERT_TRUE(eng::WritePng((root / "Sprites/Dot.png").string(), {3, 2}, pixels));
  std::ofstream(root / "Dot.mat") << R"({"_texture": "Sprites/Dot.png"})";
  std::ofstream(root / "Screen.prefab") << R"({"name": "Screen", "components": [{"type": "Canvas"}], "children": [
      {"name": "Good", "components": [{"type": "RectTransform"}, {"type": "Image", "_sprite": "Sprites/Dot.png"}]},
      {"name": "Outside", "components": [{"type": "RectTransform"}, {"type": "Image", "_sprite": "../Dot.png"}]},
      {"name": "Missing", "components": [{"type": "RectTransform"}, {"type": "Image", "_sprite": "Sprites/None.png"}]}]})";
  eng::Resources::UnloadAll();
  eng::Resources::SetRoot(root.string());
  {
    // The inner scope destroys the world and the asset references before the assets are unloaded
    // and the folder is removed.
    uitest::UiScene s;
    eng::LogCapture log;
    eng::Ref<eng::Template> screen = eng::Resources::Load<eng::Template>("Screen.prefab");
    ASSERT_TRUE(screen);
    eng::Node* node = eng::Clone(*screen.Get(), nullptr);
    ASSERT_TRUE(node);
    auto* good = node->FindChild("Good")->GetComponent<eng::Image>();
    ASSERT_TRUE(good->GetSprite());
    EXPECT_EQ(good->GetSprite()->texture->Size(), glm::ivec2(3, 2));
    // A sprite that can't be resolved leaves its image without one, while the rest of the screen
    // is still cloned.
    EXPECT_FALSE(node->FindChild("Outside")->GetComponent<eng::Image>()->GetSprite());
    EXPECT_FALSE(node->FindChild("Missing")->GetComponent<eng::Image>()->GetSprite());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "leaves the resource folder"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no image at \"Sprites/None.png\""));
    eng::Ref<eng::MaterialAsset> dot = eng::Resources::Load<eng::MaterialAsset>("Dot.mat");
    ASSERT_TRUE(dot);
    // Compares the texture itself and not its contents, so loading the same file twice would fail
    // here.
    EXPECT_EQ(dot->Get()->MainTexture(), good->GetSprite()->texture);
  }
  eng::Resources::UnloadAll();
  eng::Resources::SetRoot(saved);
  fs::remove_all(root);
}

}  // namespace
