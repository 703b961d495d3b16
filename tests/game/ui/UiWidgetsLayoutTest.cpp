// A panel sized from its content plus a padding, and an image kept in its sprite's aspect.
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/UiWidgetsLayout.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game::testing {
namespace {

using eng::FitMode;

// A panel with a label inside whose layout wants 300 x 80 at least and 400 x 120 at best.
class ContentFit : public CoreTest {
 protected:
  ContentFit() { Build(); }
  // Points the three fields at a fresh panel and label, so the table test can call it again for
  // each case. The 50 x 50 start matters: it is the size expected on an axis left unconstrained.
  void Build() {
    eng::Node* panelNode = world.CreateNode("Panel");
    panel = panelNode->AddComponent<eng::RectTransform>();
    panel->SetSizeDelta({50, 50});
    eng::Node* labelNode = world.CreateNode("Label", panelNode);
    label = labelNode->AddComponent<eng::RectTransform>();
    content = labelNode->AddComponent<eng::LayoutElement>();
    content->minSize = {300, 80};
    content->preferredSize = {400, 120};
  }
  // The fitter sits on the panel but measures the label through _sourceRect. The two paddings
  // differ, so a mix-up of the axes would show in the sums: 400 + 40 = 440 across, 120 + 20 = 140
  // down.
  CustomContentSizeFitter* Fitter(FitMode horizontal, FitMode vertical) {
    auto* fitter = panel->GetNode().AddComponent<CustomContentSizeFitter>();
    fitter->_horizontalFit = horizontal;
    fitter->_verticalFit = vertical;
    fitter->_sourceRect = label;
    fitter->_horizontalPadding = 40;
    fitter->_verticalPadding = 20;
    return fitter;
  }
  // Runs the layout pass directly, so a size can be read straight afterwards without stepping a
  // frame.
  void Rebuild() { world.GetOrAddSystem<eng::UiSystem>()->RebuildLayouts(); }

  eng::RectTransform* panel = nullptr;
  eng::RectTransform* label = nullptr;
  eng::LayoutElement* content = nullptr;
};

TEST_F(ContentFit, EachAxisTakesTheContentsSizeItAsksForPlusItsPadding) {
  struct Case {
    FitMode horizontal, vertical;
    glm::vec2 size;
  };
  // With MinSize on both axes the panel becomes 300 + 40 = 340 by 80 + 20 = 100. The mixed rows
  // show that the axes are independent: the unconstrained one keeps its 50 and gets no padding
  // either.
  const Case cases[] = {
      {FitMode::PreferredSize, FitMode::PreferredSize, {440, 140}},
      {FitMode::MinSize, FitMode::MinSize, {340, 100}},
      {FitMode::PreferredSize, FitMode::Unconstrained, {440, 50}},
      {FitMode::Unconstrained, FitMode::MinSize, {50, 100}},
      {FitMode::Unconstrained, FitMode::Unconstrained, {50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.horizontal) << " x " << int(c.vertical));
    // The fixture has already built one panel, but each case needs its own: it must start at 50 x
    // 50 and carry no fitter from the case before.
    Build();
    Fitter(c.horizontal, c.vertical);
    Rebuild();
    EXPECT_EQ(panel->Size(), c.size);
  }
}

TEST_F(ContentFit, ItFollowsTheContentAndItsModesUntilItLetsGo) {
  CustomContentSizeFitter* fitter = Fitter(FitMode::PreferredSize, FitMode::Unconstrained);
  Rebuild();
  ASSERT_EQ(panel->Size().x, 440);

  // Anyone resizing the panel is overruled at the next rebuild.
  panel->SetSizeAlongAxis(0, 10);
  Rebuild();
  EXPECT_EQ(panel->Size().x, 440);

  // Changing the mode on a live fitter takes effect at the next rebuild: the height goes from 50
  // to 80 + 20 = 100 while the width stays driven at 440.
  fitter->SetVerticalFit(FitMode::MinSize);
  Rebuild();
  EXPECT_EQ(panel->Size(), glm::vec2(440, 100));

  // Hidden with its screen: the sizes are free again.
  fitter->Hide();
  EXPECT_FALSE(fitter->IsDriving());
  panel->SetSizeDelta({70, 70});
  Rebuild();
  EXPECT_EQ(panel->Size(), glm::vec2(70, 70));
  fitter->Show();
  world.Step(2);  // fitted after the frame of the show
  EXPECT_EQ(panel->Size(), glm::vec2(440, 100));

  // Disabling the component releases both axes as hiding does, so the 70 x 70 set next survives a
  // rebuild.
  fitter->SetEnabled(false);
  panel->SetSizeDelta({70, 70});
  Rebuild();
  EXPECT_EQ(panel->Size(), glm::vec2(70, 70));
}

TEST(ImageScaler, TheDrivenSideFollowsTheSpritesAspect) {
  struct Case {
    const char* what;
    ScaleType type;
    glm::vec2 sprite;  // pixels; 0 x 0 for no sprite
    glm::vec2 before, after;
  };
  // Width drives the height: 300 * 100 / 200 = 150. Height drives the width: 50 * 200 / 100 = 100.
  // The last three rows have no usable ratio or no driving length, and there the rectangle must
  // stay exactly as it was.
  const Case cases[] = {
      {"from the width", ScaleType::Width, {200, 100}, {300, 50}, {300, 150}},
      {"from the height", ScaleType::Height, {200, 100}, {300, 50}, {100, 50}},
      {"no sprite", ScaleType::Width, {0, 0}, {300, 50}, {300, 50}},
      {"a sprite of no width", ScaleType::Width, {0, 100}, {300, 50}, {300, 50}},
      {"a rectangle of no width", ScaleType::Width, {200, 100}, {0, 50}, {0, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::TestWorld world;
    eng::Node* node = world.CreateNode("Picture");
    node->SetActive(false);  // set up before it is created
    auto* rect = node->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta(c.before);
    auto* image = node->AddComponent<eng::Image>();
    // Only 0 x 0 leaves the image without a sprite. A size of {0, 100} differs from it in one
    // component, so that case does get a sprite, one whose width cannot be divided by.
    if (c.sprite != glm::vec2(0)) {
      auto sprite = std::make_shared<eng::Sprite>();
      sprite->pixels = eng::UiRect{{0, 0}, c.sprite};
      image->SetSprite(sprite);
    }
    node->AddComponent<ImageScaler>()->scaleType = c.type;
    node->SetActive(true);
    EXPECT_EQ(rect->Size(), c.after);
  }
}

TEST(ImageScaler, ARectangleThatChangesSizeKeepsTheAspect) {
  eng::TestWorld world;
  eng::Node* node = world.CreateNode("Picture");
  auto* rect = node->AddComponent<eng::RectTransform>();
  rect->SetSizeDelta({300, 10});
  auto* image = node->AddComponent<eng::Image>();
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->pixels = eng::UiRect{{0, 0}, {200, 100}};
  image->SetSprite(sprite);
  // The node is already active here, so adding the component is enough to correct the height from
  // 10 to 300 * 100 / 200 = 150.
  node->AddComponent<ImageScaler>();  // Width, from this node's image and rectangle
  EXPECT_EQ(rect->Size(), glm::vec2(300, 150));
  // Only the width is set, and the height follows before the next line reads it: 500 * 100 / 200 =
  // 250, with no frame stepped.
  rect->SetSizeAlongAxis(0, 500);
  EXPECT_EQ(rect->Size(), glm::vec2(500, 250));
}

}  // namespace
}  // namespace game::testing
