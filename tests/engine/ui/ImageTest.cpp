#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/render/Texture.h"

namespace {

using uitest::UiScene;

// Area covered by the triangles of the draw list, in screen pixels.
float CoveredArea(const eng::UiDrawList& list) {
  // Sums half the absolute cross product of two edges of each triangle, so winding does not
  // matter, but overlapping triangles count twice. An empty list gives 0.
  float area = 0.0f;
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    glm::vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
              c = list.vertices[list.indices[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

struct ImageScene : UiScene {
  eng::Node* canvas = MakeCanvas("Canvas", 0);
  eng::Image* image = MakeImage("Image", canvas, {100, 100}, {400, 200})->GetComponent<eng::Image>();
};

TEST(Image, FillAmountCoversThatShareOfTheRectangle) {
  struct Case {
    eng::FillMethod method;
    eng::FillOrigin origin;
    float amount;
  };
  const Case cases[] = {
      {eng::FillMethod::Horizontal, eng::FillOrigin::Left, 0.5f},  {eng::FillMethod::Horizontal, eng::FillOrigin::Right, 0.25f},
      {eng::FillMethod::Vertical, eng::FillOrigin::Bottom, 0.3f},  {eng::FillMethod::Radial360, eng::FillOrigin::Top, 0.25f},
      {eng::FillMethod::Radial360, eng::FillOrigin::Top, 0.6f},    {eng::FillMethod::Radial360, eng::FillOrigin::Left, 1.0f},
      {eng::FillMethod::Horizontal, eng::FillOrigin::Left, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " amount " << c.amount);
    // A fresh scene for each case, so no fill setting carries over.
    ImageScene s;
    s.image->SetType(eng::ImageType::Filled);
    s.image->SetFillMethod(c.method);
    s.image->SetFillOrigin(c.origin);
    s.image->SetFillAmount(c.amount);
    // On a 400 x 200 rectangle a radial quarter from the top is not a quarter of the area
    // unless the sweep is measured in angle; check the exact shapes where they are simple.
    float area = CoveredArea(s.ui->BuildDrawList());
    // A straight fill covers its share exactly, for example 0.3 of 80000 is 24000 pixels, and a
    // full radial sweep covers everything.
    if (c.method != eng::FillMethod::Radial360 || c.amount == 1.0f) {
      EXPECT_NEAR(area, 400 * 200 * c.amount, 1.0f);
    } else if (c.amount == 0.25f) {
      // From 12 o'clock a quarter turn clockwise: the top-right quadrant.
      EXPECT_NEAR(area, 400 * 200 * 0.25f, 1.0f);
    } else {
      // At 0.6 the sweep is 216 degrees: the right half, 40000, plus 36 degrees past 6 o'clock.
      // That extra triangle is 100 high and about 73 wide, so the area is near 43600, inside these
      // bounds.
      EXPECT_GT(area, 400 * 200 * 0.5f);
      EXPECT_LT(area, 400 * 200 * 0.75f);
    }
  }
}

TEST(Image, HorizontalFillFromTheLeftCutsTheTextureCoordinatesToo) {
  ImageScene s;
  s.image->SetSprite(eng::Sprite::Whole(eng::Texture::Create(64, 32)));
  s.image->SetType(eng::ImageType::Filled);
  // Method and origin are not set, so this relies on the defaults being horizontal and left.
  s.image->SetFillAmount(0.25f);
  const eng::UiDrawList& list = s.ui->BuildDrawList();
  ASSERT_EQ(list.vertices.size(), 4u);
  float maxX = 0.0f, maxU = 0.0f;
  for (const eng::UiVertex& v : list.vertices) {
    maxX = std::max(maxX, v.position.x);
    maxU = std::max(maxU, v.uv.x);
  }
  // The image starts at x 100 and a quarter of its 400 width is 100, so the cut falls at 200, with
  // u cut at the same share.
  EXPECT_FLOAT_EQ(maxX, 200.0f);
  EXPECT_FLOAT_EQ(maxU, 0.25f);
}

TEST(Image, NineSliceKeepsCornersAndShrinksBordersThatDoNotFit) {
  ImageScene s;
  s.image->SetSprite(eng::Sprite::Whole(eng::Texture::Create(64, 64), {16, 16, 16, 16}));
  s.image->SetType(eng::ImageType::Sliced);
  const eng::UiDrawList& list = s.ui->BuildDrawList();
  // Nine patches with four vertices each, none shared between patches.
  ASSERT_EQ(list.vertices.size(), 9u * 4u);
  // The bottom-left patch is 16 x 16 screen pixels (1:1 canvas) with a quarter of the texture.
  const eng::UiVertex& corner = list.vertices[2];  // max corner of the first quad
  // The corner is at 100 + 16 = 116 on both canvas axes; screen y runs down from the top of the
  // 1920 high canvas, hence the subtraction.
  EXPECT_EQ(corner.position, glm::vec2(116, 1920 - 116));
  // A border of 16 out of 64 texels.
  EXPECT_FLOAT_EQ(corner.uv.x, 0.25f);

  // Two 16 pixel borders need 32 but the width is now 20, so each shrinks to 10 and the corner
  // lands at 110.
  s.image->GetNode().GetComponent<eng::RectTransform>()->SetSizeDelta({20, 200});
  s.ui->BuildDrawList();
  EXPECT_FLOAT_EQ(list.vertices[2].position.x, 110.0f);  // borders halve to meet
}

TEST(Image, PreserveAspectFitsTheSpriteInsideTheRectangle) {
  ImageScene s;
  s.image->SetSprite(eng::Sprite::Whole(eng::Texture::Create(100, 100)));
  s.image->SetPreserveAspect(true);
  eng::UiRect r = s.image->DrawRect();
  // The square sprite scales by the smaller of 400 / 100 and 200 / 100, which gives 200 x 200.
  EXPECT_EQ(r.Size(), glm::vec2(200, 200));
  EXPECT_FLOAT_EQ(r.min.x, 100.0f);  // pivot at the left: shrinks towards it
}

TEST(CanvasGroup, NestedAlphaMultipliesAndIgnoringParentsStartsAfresh) {
  ImageScene s;
  eng::Node* panel = s.MakeRect("Panel", s.canvas, {0, 0}, {1080, 1920});
  s.image->GetNode().SetParent(panel, false);
  s.canvas->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
  panel->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
  s.image->SetColor({1, 1, 1, 0.8f});
  const eng::UiDrawList& list = s.ui->BuildDrawList();
  ASSERT_FALSE(list.vertices.empty());
  // Alpha sits in the top byte. The two groups multiply to 0.25, and with the image's 0.8 that
  // gives 0.2 x 255 = 51.
  EXPECT_EQ(list.vertices[0].color >> 24, static_cast<uint32_t>(0.8f * 0.25f * 255.0f + 0.5f));
  auto* own = s.image->GetNode().AddComponent<eng::CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  // The group state leaves out the image's own 0.8, so a fresh start reads as 1.
  EXPECT_FLOAT_EQ(eng::GroupState::Of(s.image->GetNode()).alpha, 1.0f);
  s.canvas->GetComponent<eng::CanvasGroup>()->SetAlpha(0.0f);
  s.ui->BuildDrawList();
  EXPECT_FALSE(list.vertices.empty());  // its own group ignores the invisible canvas
  // A disabled group no longer shields the image, so the canvas alpha of 0 applies again.
  own->SetEnabled(false);
  s.ui->BuildDrawList();
  EXPECT_TRUE(list.vertices.empty());  // an invisible branch adds nothing
}

TEST(UiDrawList, PanelsAndTextShareOneBatchAndASpriteStartsAnother) {
  ImageScene s;
  s.MakeImage("Flat", s.canvas, {0, 0}, {10, 10});
  auto* sprite = s.MakeImage("Sprite", s.canvas, {0, 0}, {10, 10})->GetComponent<eng::Image>();
  sprite->SetSprite(eng::Sprite::Whole(eng::Texture::Create(4, 4)));
  const eng::UiDrawList& list = s.ui->BuildDrawList();
  ASSERT_EQ(list.batches.size(), 2u);
  // Each flat image is one quad of two triangles, so six indices apiece.
  EXPECT_EQ(list.batches[0].indexCount, 12u);  // two flat images
  EXPECT_EQ(list.batches[1].texture, sprite->GetSprite()->texture.get());
}

}  // namespace

namespace {

TEST(Selectable, APressedSpriteShowsWhileHeldAndNeverSticks) {
  ImageScene s;
  auto normal = eng::Sprite::Whole(eng::Texture::Create(8, 8));
  auto pressed = eng::Sprite::Whole(eng::Texture::Create(8, 8));
  s.image->SetSprite(normal);
  auto* button = s.image->GetNode().AddComponent<eng::Button>();
  button->SetPressedSprite(pressed);
  auto shown = [&] {
    s.ui->BuildDrawList();
    return s.image->ShownSprite();
  };
  EXPECT_EQ(shown(), normal);
  s.ui->RoutePointer({{300, 200}, true, true, false});
  EXPECT_EQ(shown(), pressed);
  s.ui->RoutePointer({{300, 200}, false, false, true});
  EXPECT_EQ(shown(), normal);

  // Made non-interactable or switched off while held: back to the normal look.
  s.ui->RoutePointer({{300, 200}, true, true, false});
  EXPECT_EQ(shown(), pressed);
  button->SetInteractable(false);
  EXPECT_EQ(shown(), normal);
  button->SetInteractable(true);
  s.ui->RoutePointer({{300, 200}, false, false, true});
  s.ui->RoutePointer({{300, 200}, true, true, false});
  EXPECT_EQ(shown(), pressed);
  button->SetEnabled(false);
  EXPECT_EQ(shown(), normal);
  // Whoever sets the sprite itself (a toggle's look) is not overruled.
  auto other = eng::Sprite::Whole(eng::Texture::Create(8, 8));
  s.image->SetSprite(other);
  EXPECT_EQ(shown(), other);
}

}  // namespace
