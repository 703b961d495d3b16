// Sprite assets: a ".sprite" file names its PNG and its nine-slice borders, so an image
// that names "UI/Sprites/panel" slices it as drawn; and the interface's shipped sprites.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UiTestScene.h"
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/SpriteAsset.h"

namespace {

namespace fs = std::filesystem;

// A resource folder of its own for the test, put back afterwards.
struct TempResources {
  // Initialised before the constructor body runs, so it holds the root from before SetRoot
  // replaces it.
  std::string saved = eng::Resources::Root();
  // The process id keeps test processes that run at once apart; tests within one process reuse the
  // same folder one after another.
  fs::path root = fs::temp_directory_path() / ("crowdlock_sprite_asset_" + std::to_string(::getpid()));
  TempResources() {
    fs::remove_all(root);
    fs::create_directories(root / "UI");
    // Drops what is already loaded, so a name such as "UI/Box" is read from the new root and not
    // answered from an earlier load.
    eng::Resources::UnloadAll();
    eng::Resources::SetRoot(root.string());
  }
  // Unloads before the old root returns, so nothing read from the temporary folder is found under
  // it later.
  ~TempResources() {
    eng::Resources::UnloadAll();
    eng::Resources::SetRoot(saved);
    fs::remove_all(root);
  }
  // The stream is a temporary and closes at the end of the statement, so the file is complete when
  // this returns. It creates no folders: the path must lie in the root, in UI or in a folder the
  // test has made.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
};

TEST(SpriteAsset, ImagesNamingTheAssetSliceByItsBordersUnlessTheyGiveTheirOwn) {
  TempResources res;
  std::vector<uint8_t> pixels(64 * 32 * 4, 255);
  ASSERT_TRUE(eng::WritePng((res.root / "UI/Box.png").string(), {64, 32}, pixels));
  res.Write("UI/Box.sprite", R"({"_texture": "UI/Box.png", "_border": [10, 6, 12, 8]})");
  // 40 + 40 is 80, more than the image's 64 pixels of width.
  res.Write("UI/Wide.sprite", R"({"_texture": "UI/Box.png", "_border": [40, 0, 40, 0]})");
  res.Write("UI/Lost.sprite", R"({"_texture": "UI/None.png"})");
  // Each child reaches its sprite another way: by asset name without and with the extension, with
  // borders of its own, by the PNG, and then through borders that are too wide, a missing image
  // and a missing asset.
  res.Write("Screen.prefab", R"({"name": "Screen", "components": [{"type": "Canvas"}], "children": [
      {"name": "Named", "components": [{"type": "RectTransform"}, {"type": "Image", "_sprite": "UI/Box"}]},
      {"name": "Full", "components": [{"type": "RectTransform"}, {"type": "Image", "_sprite": "UI/Box.sprite"}]},
      {"name": "Own", "components": [{"type": "RectTransform"},
          {"type": "Image", "_sprite": "UI/Box", "_spriteBorder": [1, 2, 3, 4]}]},
      {"name": "Png", "components": [{"type": "RectTransform"}, {"type": "Image", "_sprite": "UI/Box.png"}]},
      {"name": "Wide", "components": [{"type": "RectTransform"}, {"type": "Image", "_sprite": "UI/Wide"}]},
      {"name": "Lost", "components": [{"type": "RectTransform"}, {"type": "Image", "_sprite": "UI/Lost"}]},
      {"name": "Absent", "components": [{"type": "RectTransform"}, {"type": "Image", "_sprite": "UI/Absent"}]}]})");
  // Declared after res, so it is destroyed first, while the resources its images use are still
  // loaded.
  uitest::UiScene s;
  // Has to exist before the load and the clone to catch the errors they log.
  eng::LogCapture log;
  eng::Ref<eng::Template> screen = eng::Resources::Load<eng::Template>("Screen.prefab");
  ASSERT_TRUE(screen);
  eng::Node* node = eng::Clone(*screen.Get(), nullptr);
  auto sprite = [&](const char* name) { return node->FindChild(name)->GetComponent<eng::Image>()->GetSprite(); };

  ASSERT_TRUE(sprite("Named"));
  EXPECT_EQ(sprite("Named")->border, glm::vec4(10, 6, 12, 8));
  EXPECT_EQ(sprite("Full"), sprite("Named"));  // one shared sprite
  ASSERT_TRUE(sprite("Own"));
  EXPECT_EQ(sprite("Own")->border, glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(sprite("Named")->border, glm::vec4(10, 6, 12, 8));  // the shared one kept its own
  // Borders of its own need a separate sprite, but the pixels are still shared.
  EXPECT_EQ(sprite("Own")->texture, sprite("Named")->texture);
  // Named by its image, it still slices as its sprite asset says.
  EXPECT_EQ(sprite("Png"), sprite("Named"));
  // Borders wider than the image are refused, not drawn inside out.
  ASSERT_TRUE(sprite("Wide"));
  // Only the borders are dropped: the sprite itself still loads, unlike Lost and Absent, which get
  // none.
  EXPECT_FALSE(sprite("Wide")->HasBorder());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "UI/Wide.sprite: _border"));
  EXPECT_FALSE(sprite("Lost"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no image at \"UI/None.png\""));
  EXPECT_FALSE(sprite("Absent"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no sprite at \"UI/Absent\""));
}

TEST(SpriteAsset, ACopyOfAPlacedImageKeepsItsSprite) {
  // Pools copy a parked node rather than the template: the copy must not lose the picture.
  TempResources res;
  std::vector<uint8_t> pixels(16 * 16 * 4, 255);
  ASSERT_TRUE(eng::WritePng((res.root / "UI/Coin.png").string(), {16, 16}, pixels));
  res.Write("Coin.prefab", R"({"name": "Coin", "components": [{"type": "RectTransform"},
      {"type": "Image", "_sprite": "UI/Coin.png"}]})");
  uitest::UiScene s;
  eng::Ref<eng::Template> coin = eng::Resources::Load<eng::Template>("Coin.prefab");
  ASSERT_TRUE(coin);
  eng::Node* original = eng::Clone(*coin.Get(), nullptr);
  eng::Node* copy = eng::Clone(*original, nullptr);
  // ASSERT rather than EXPECT, since the last check dereferences both sprites.
  ASSERT_TRUE(original->GetComponent<eng::Image>()->GetSprite());
  ASSERT_TRUE(copy->GetComponent<eng::Image>()->GetSprite());
  // Compares textures, so the copy may share the sprite or hold one of its own.
  EXPECT_EQ(copy->GetComponent<eng::Image>()->GetSprite()->texture, original->GetComponent<eng::Image>()->GetSprite()->texture);
}

TEST(SpriteAsset, EveryShippedInterfaceSpriteLoads) {
  // Used here for its save and restore: the next line points the root at the shipped assets, and
  // the destructor puts the earlier root back.
  TempResources res;
  eng::Resources::SetRoot(CROWDLOCK_SOURCE_ASSETS "/Resources");
  // The names screens draw by path; panels and buttons stretch by their borders.
  const char* sliced[] = {"panel", "panel_dark", "button_green", "button_blue", "button_red", "button_purple",
                          "counter", "wipe"};
  const char* whole[] = {"button_round", "icon_coin", "icon_gem", "icon_key", "icon_settings", "icon_music",
                         "icon_sound", "icon_haptic", "icon_blood", "icon_crowd", "icon_close", "icon_play",
                         "icon_video", "icon_card", "hand_hint", "toggle_on", "toggle_off", "countdown_ring"};
  eng::LogCapture log;
  // The two arrays differ in length and therefore in type; spans give both arms of the conditional
  // the same type.
  for (bool slicedKind : {true, false})
    for (const char* name : slicedKind ? std::span<const char* const>(sliced) : std::span<const char* const>(whole)) {
      SCOPED_TRACE(name);
      std::string error;
      // Zero borders count as none given, so the asset's own apply; otherwise the sliced names
      // would fail the HasBorder check below.
      auto sprite = eng::LoadContentSprite(std::string("UI/Sprites/") + name, glm::vec4(0.0f), error);
      ASSERT_TRUE(sprite) << error;
      EXPECT_GE(sprite->Size().x, 64.0f);
      EXPECT_EQ(sprite->HasBorder(), slicedKind);
    }
  // Catches assets that load but still log an error, as one with refused borders does.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
