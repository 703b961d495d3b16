/*
 * Clicks through a drop-down on a canvas and checks its value, caption, change events and pop-up
 * list. DropDownScene builds the control with three options and records each value it reports. A
 * press on the control opens the list, and a press on an item or outside closes it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/platform/Log.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Text.h"

namespace {

using uitest::UiScene;

// Members are initialised in declaration order, and each node needs the one above it as parent.
struct DropDownScene : UiScene {
  eng::Node* canvas = MakeCanvas("Canvas", 0);
  eng::Node* node = MakeImage("Quality", canvas, {100, 1000}, {400, 100});
  eng::DropDown* dropDown = node->AddComponent<eng::DropDown>();
  eng::Text* caption = MakeRect("Caption", node, {0, 0}, {400, 100})->AddComponent<eng::Text>();
  std::vector<int> values;
  std::vector<eng::Subscription> subscriptions;
  DropDownScene() {
    // The caption covers the whole control, so it must not take the presses meant for it.
    caption->SetRaycastTarget(false);
    dropDown->SetCaption(caption);
    dropDown->SetOptions({"Low", "Medium", "High"});
    // Added after SetOptions, so values holds only what is reported from then on.
    subscriptions.push_back(dropDown->OnValueChanged.Add([this](int v) { values.push_back(v); }));
  }
  // Needs the list open; at() throws if there is no item i.
  glm::vec2 ItemCentre(int i) {
    return dropDown->ItemNodes().at(i)->GetComponent<eng::RectTransform>()->CanvasRect().Center();
  }
};

TEST(DropDown, ChoosingAnOptionSetsValueCaptionAndClosesTheList) {
  DropDownScene s;
  EXPECT_EQ(s.dropDown->Value(), 0);
  EXPECT_EQ(s.caption->GetText(), "Low");
  // The centre of the control, which spans x 100 to 500 and y 1000 to 1100.
  s.Click({300, 1050});
  ASSERT_TRUE(s.dropDown->IsOpen());
  ASSERT_EQ(s.dropDown->ItemNodes().size(), 3u);
  // Read before the click, while the item still exists.
  glm::vec2 high = s.ItemCentre(2);
  EXPECT_LT(high.y, 1000.0f);  // hangs below the drop-down
  s.Click(high);
  EXPECT_FALSE(s.dropDown->IsOpen());
  EXPECT_EQ(s.values, (std::vector<int>{2}));
  EXPECT_EQ(s.dropDown->SelectedText(), "High");
  EXPECT_EQ(s.caption->GetText(), "High");
  s.world.Step(1);  // the list's nodes go at the end of the frame
  EXPECT_EQ(s.canvas->FindDeep("DropDown List"), nullptr);
}

TEST(DropDown, ListIsAboveOtherCanvasesAndAPressOutsideClosesIt) {
  DropDownScene s;
  eng::Node* top = s.MakeCanvas("Top", 50);
  s.MakeImage("Cover", top, {0, 0}, {1080, 700});  // covers where the list will hang
  s.Click({300, 1050});
  EXPECT_EQ(s.ui->Raycast(UiScene::Screen(s.ItemCentre(1))).node, s.dropDown->ItemNodes()[1]);
  s.Click({900, 1800});  // outside: the catcher closes the list, nothing chosen
  EXPECT_FALSE(s.dropDown->IsOpen());
  EXPECT_TRUE(s.values.empty());
}

TEST(DropDown, RefusesValuesOutsideItsOptionsAndKeepsTheChoiceAcrossNewOptions) {
  DropDownScene s;
  eng::LogCapture log;
  // Three options make 0 to 2 valid, so 5 is refused and the value stays 0.
  s.dropDown->SetValue(5);
  EXPECT_EQ(s.dropDown->Value(), 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "5 is not an option of 'Canvas/Quality'"));
  s.dropDown->SetValue(1);
  s.dropDown->SetOptions({"Medium", "Ultra"});  // "Medium" is still there
  // The choice is kept by its text: Medium moves from index 1 to index 0.
  EXPECT_EQ(s.dropDown->Value(), 0);
  EXPECT_EQ(s.dropDown->SelectedText(), "Medium");
  s.dropDown->ClearOptions();
  // With no options left, -1 means no choice.
  EXPECT_EQ(s.dropDown->Value(), -1);
  EXPECT_EQ(s.caption->GetText(), "");
}

}  // namespace
