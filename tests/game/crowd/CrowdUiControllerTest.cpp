// The member counter: follows the crowd while shown, bounces once per burst of changes.
#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/crowd/CrowdUiController.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

class CrowdUiControllerTest : public CrowdTest {
 protected:
  // Leaves the counter hidden, so each test chooses when Show runs and whether a crowd exists by
  // then.
  void MakeCounter() {
    eng::Node* node = world.CreateNode("Counter");
    icon = world.CreateNode("Icon", node);
    text = world.CreateNode("Count", node)->AddComponent<eng::Text>();
    counter = node->AddComponent<CrowdUiController>();
    counter->SetTargets(icon, text);
    // Up to 1.5 at the middle, back to 1 at the end, over 0.2 s.
    counter->SetBounce(1.5f, 0.2f,
                       eng::Curve(std::vector<eng::Keyframe>{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
  }
  eng::Node* icon = nullptr;
  eng::Text* text = nullptr;
  CrowdUiController* counter = nullptr;
};

TEST_F(CrowdUiControllerTest, ShowsTheCountAndBouncesBackToItsScale) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {5, 0, 0}, CharacterTeam::None);
  auto* c = MakeCharacter("C", {-5, 0, 0}, CharacterTeam::None);
  InitializeLevel({a, b, c});
  MakeCounter();
  // A alone starts on the player team, so the first count is 1. Showing writes that number without
  // a bounce, since nothing has changed yet.
  counter->Show();
  EXPECT_EQ(text->GetText(), "1");
  EXPECT_FALSE(counter->IsBouncing());

  crowd->AddEntity(*b, false);
  EXPECT_EQ(text->GetText(), "2");
  EXPECT_TRUE(counter->IsBouncing());
  Steps(5);  // 0.1 s: the top
  EXPECT_NEAR(icon->LocalScale().x, 1.5f, 0.05f);
  crowd->AddEntity(*c, false);  // during the bounce: the count changes, the bounce goes on
  EXPECT_EQ(text->GetText(), "3");
  // Five and six steps make 0.22 s since B joined, just past the 0.2 s bounce. Had C's joining
  // restarted the bounce, it would be 0.12 s old here and still running.
  Steps(6);  // past the end
  EXPECT_FALSE(counter->IsBouncing());
  EXPECT_NEAR(icon->LocalScale().x, 1.0f, 1e-3f);

  counter->Hide();
  // A member dies after the counter was hidden. The text staying at 3 shows that Hide stops it
  // following the crowd.
  b->GetHealthComponent()->ForceKill();
  EXPECT_EQ(text->GetText(), "3");
  EXPECT_FALSE(counter->IsBouncing());
}

TEST_F(CrowdUiControllerTest, WithoutACrowdShowingDoesNothing) {
  MakeCounter();
  // A marker that is no number, so a count of any value written by Show would be noticed.
  text->SetText("-");
  counter->Show();
  counter->Hide();
  EXPECT_EQ(text->GetText(), "-");
}

}  // namespace
}  // namespace game::testing


namespace game::testing {
namespace {

TEST_F(CrowdUiControllerTest, TheShippedCounterCountsAndBouncesBack) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {0.5f, 0, 0}, CharacterTeam::Player);
  auto* c = MakeCharacter("C", {5, 0, 0}, CharacterTeam::None);
  // A and B are on the player team and C is on none, hence 2 at first and 3 once C is added.
  InitializeLevel({a, b, c});
  eng::Node* canvas = world.CreateNode("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto source = eng::Resources::Load<eng::Template>("Crowd/CrowdCounter.prefab");
  ASSERT_TRUE(source);
  eng::Node* node = eng::Clone(*source, canvas);
  auto* ui = node->GetComponent<CrowdUiController>();
  ASSERT_NE(ui, nullptr);
  auto* count = node->FindChild("Bounce/Count")->GetComponent<eng::Text>();
  eng::Node* bounce = node->FindChild("Bounce");

  ui->Show();
  EXPECT_EQ(count->GetText(), "2");
  crowd->AddEntity(*c, false);
  EXPECT_EQ(count->GetText(), "3");
  // The bounce's height and length come from the template here, so the checks are loose: clearly
  // enlarged after 0.12 s, and finished after 0.32 s.
  Steps(6);
  EXPECT_GT(bounce->LocalScale().x, 1.1f);
  Steps(10);
  EXPECT_FALSE(ui->IsBouncing());
  EXPECT_NEAR(bounce->LocalScale().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
