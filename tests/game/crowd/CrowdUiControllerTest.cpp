// The member counter: follows the crowd while shown, bounces once per burst of changes.
#include "engine/ui/Text.h"
#include "game/crowd/CrowdUiController.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

class CrowdUiControllerTest : public CrowdTest {
 protected:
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
  Steps(6);  // past the end
  EXPECT_FALSE(counter->IsBouncing());
  EXPECT_NEAR(icon->LocalScale().x, 1.0f, 1e-3f);

  counter->Hide();
  b->GetHealthComponent()->ForceKill();
  EXPECT_EQ(text->GetText(), "3");
  EXPECT_FALSE(counter->IsBouncing());
}

TEST_F(CrowdUiControllerTest, WithoutACrowdShowingDoesNothing) {
  MakeCounter();
  text->SetText("-");
  counter->Show();
  counter->Hide();
  EXPECT_EQ(text->GetText(), "-");
}

}  // namespace
}  // namespace game::testing
