/*
 * Checks how a stretched rectangle's anchors are pulled into the screen's safe area, and how text
 * keys fall back to English and then to the key itself. Both tests work on static state, the
 * screen's size and safe area and the text lookup, so each sets it again at its end for whatever
 * runs next.
 */
#include <gtest/gtest.h>

#include "engine/scene/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/ui/UiTexts.h"
#include "game/ui/UiWidgets.h"

namespace game {
namespace {

TEST(SafeArea, AnchorsAreClampedIntoTheSymmetricSafeArea) {
  struct Case {
    const char* what;
    SafeAreaType type;
    glm::vec2 min, max;  // the stretched rectangle's anchors after
  };
  // 1000 x 2000 pixels: a 100 px notch on top, 40 px on the left, nothing elsewhere.
  const Case cases[] = {
      {"both ways", SafeAreaType::Default, {0.04f, 0.05f}, {0.96f, 0.95f}},
      {"vertical insets only", SafeAreaType::Vertical, {0.0f, 0.05f}, {1.0f, 0.95f}},
      {"horizontal insets only", SafeAreaType::Horizontal, {0.04f, 0.0f}, {0.96f, 1.0f}},
      {"none", SafeAreaType::None, {0.0f, 0.0f}, {1.0f, 1.0f}},
  };
  // The larger inset of each axis applies to both sides: 40 / 1000 = 0.04 gives 0.04 to 0.96, and
  // 100 / 2000 = 0.05 gives 0.05 to 0.95.
  eng::UiScreen::SetSize({1000.0f, 2000.0f});
  eng::UiScreen::SetSafeAreaOverride(eng::UiRect{{40.0f, 0.0f}, {1000.0f, 1900.0f}});
  eng::TestWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* rect = world.CreateNode("Content")->AddComponent<eng::RectTransform>();
    rect->Stretch();
    SafeAreaManager::HandleArea(*rect, c.type);
    EXPECT_NEAR(rect->AnchorMin().x, c.min.x, 1e-5f);
    EXPECT_NEAR(rect->AnchorMin().y, c.min.y, 1e-5f);
    EXPECT_NEAR(rect->AnchorMax().x, c.max.x, 1e-5f);
    EXPECT_NEAR(rect->AnchorMax().y, c.max.y, 1e-5f);
  }
  eng::UiScreen::SetSafeAreaOverride(std::nullopt);
  eng::UiScreen::SetSize({1080.0f, 1920.0f});
}

TEST(UiTexts, KeysReadInEnglishUntilALanguageAnswers) {
  EXPECT_EQ(UiTexts::Get("menu.start"), "PLAY");
  EXPECT_EQ(UiTexts::Get("no.such.key"), "no.such.key");  // shows up on screen instead of vanishing
  // An empty string from the lookup means it has no translation, which sends Get back to the
  // English text.
  UiTexts::SetLookup([](std::string_view key) { return key == "menu.start" ? std::string("ИГРАТЬ") : std::string(); });
  EXPECT_EQ(UiTexts::Get("menu.start"), "ИГРАТЬ");
  EXPECT_EQ(UiTexts::Get("lose.next"), "TRY AGAIN");  // not translated: English
  UiTexts::SetLookup(nullptr);
  EXPECT_EQ(UiTexts::Get("menu.start"), "PLAY");
  // Every {0} is replaced, while {1} has no argument and stays as written.
  EXPECT_EQ(UiTexts::Format("x{0} {1} {0}", 12), "x12 {1} 12");
}

}  // namespace
}  // namespace game
