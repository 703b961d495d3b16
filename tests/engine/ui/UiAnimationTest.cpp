// Clips and tweens driving interface values: canvas group alpha, image colour and fill,
// rect position and size.
#include <gtest/gtest.h>

#include <memory>

#include "UiTestScene.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace {

using uitest::UiScene;

// Members are initialised in declaration order once the base has built the world, so each node has
// to stay below its parent and each component lookup below the node it reads.
struct Panel : UiScene {
  eng::Node* canvas = MakeCanvas("Canvas", 0);
  eng::Node* panel = MakeImage("Panel", canvas, {100, 100}, {400, 200});
  eng::Node* bar = MakeImage("Bar", panel, {0, 0}, {400, 40});
  eng::CanvasGroup* group = panel->AddComponent<eng::CanvasGroup>();
  eng::Image* image = panel->GetComponent<eng::Image>();
  eng::Image* fill = bar->GetComponent<eng::Image>();
};

TEST(UiAnimation, AClipDrivesAlphaColourFillAndRectAtExactTimes) {
  Panel s;
  auto clip = eng::AnimationClip::Parse(R"({"length": 1, "curves": [
      {"component": "CanvasGroup", "property": "alpha", "curve": [[0, 0], [1, 1]]},
      {"component": "Image", "property": "color.g", "curve": [[0, 1], [1, 0]]},
      {"path": "Bar", "component": "Image", "property": "fillAmount", "curve": [[0, 0], [1, 1]]},
      {"component": "RectTransform", "property": "anchoredPosition.y", "curve": [[0, 100], [1, 300]]},
      {"component": "RectTransform", "property": "sizeDelta.x", "curve": [[0, 400], [1, 200]]}]})",
                                        "Anim/Panel.anim");
  ASSERT_TRUE(clip);
  eng::AnimatorController controller;
  controller.AddState("Show", clip.get());
  auto* animator = s.panel->AddComponent<eng::Animator>();
  animator->SetController(&controller);
  // A quarter of the one-second clip: green falls from 1 to 0.75, y goes from 100 by a quarter of
  // 200 to 150, and the width shrinks from 400 to 350.
  s.world.Step(1, 0.25f);
  EXPECT_FLOAT_EQ(s.group->Alpha(), 0.25f);
  EXPECT_FLOAT_EQ(s.image->GetColor().g, 0.75f);
  EXPECT_EQ(s.image->GetColor().r, 1.0f);  // the other channels are left alone
  EXPECT_FLOAT_EQ(s.fill->FillAmount(), 0.25f);
  auto* rect = s.panel->GetComponent<eng::RectTransform>();
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 150.0f);
  EXPECT_EQ(rect->AnchoredPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(rect->SizeDelta().x, 350.0f);
  // Brings the total to exactly 1 s, where the values must hold the last keys and not wrap round
  // to the first.
  s.world.Step(3, 0.25f);
  EXPECT_FLOAT_EQ(s.group->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(s.fill->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(rect->SizeDelta().x, 200.0f);
}

TEST(UiAnimation, TweensMoveAlphaAndFillFromTheirCurrentValue) {
  Panel s;
  s.group->SetAlpha(1.0f);
  s.fill->SetFillAmount(0.5f);
  s.image->SetColor({1, 1, 1, 0});
  int done = 0;
  // Linear easing makes the halfway values simple to work out.
  eng::TweenAlpha(*s.group, 0.0f, 1.0f).SetEase(eng::Ease::Linear).OnComplete([&] { ++done; });
  eng::TweenAlpha(*s.image, 1.0f, 1.0f).SetEase(eng::Ease::Linear);
  eng::TweenFill(*s.fill, 1.0f, 1.0f).SetEase(eng::Ease::Linear);
  // After 0.5 s of 1 s the fill, which began at 0.5, is halfway to 1 and so at 0.75; a tween that
  // began at 0 would show 0.5.
  s.world.Step(2, 0.25f);
  EXPECT_NEAR(s.group->Alpha(), 0.5f, 1e-5f);
  EXPECT_NEAR(s.image->GetColor().a, 0.5f, 1e-5f);
  EXPECT_NEAR(s.fill->FillAmount(), 0.75f, 1e-5f);
  // 1.25 s in all, past the end, so the exact comparisons show that the tweens land on their
  // targets without overshooting.
  s.world.Step(3, 0.25f);
  EXPECT_EQ(s.group->Alpha(), 0.0f);
  EXPECT_EQ(s.fill->FillAmount(), 1.0f);
  EXPECT_EQ(done, 1);
}

TEST(UiAnimation, ATweenOfADestroyedImageStopsSilently) {
  Panel s;
  s.fill->SetFillAmount(0.0f);
  bool completed = false;
  eng::TweenFill(*s.fill, 1.0f, 1.0f).OnComplete([&] { completed = true; });
  s.world.Step(1, 0.25f);
  s.world.DestroyNow(s.bar);
  // Two more seconds, well past the moment at which the tween would have completed.
  s.world.Step(8, 0.25f);
  EXPECT_FALSE(completed);
}

}  // namespace
