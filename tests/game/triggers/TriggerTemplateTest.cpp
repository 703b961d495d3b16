// The shipped zone templates react as placed in a level.
#include "engine/anim/Animator.h"
#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelBase.h"
#include "game/triggers/FinishContainer.h"
#include "game/triggers/FinishTrigger.h"
#include "game/triggers/MainCurrencyTrigger.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

// Clones the shipped coin, checkpoint and finish templates into a level and sends one crowd member
// into them. The values checked, such as the payment, come from the templates themselves, so
// editing a template can fail a test here. The coin and checkpoint zones are placed after the
// level is initialized, the finish zone before it.
class TriggerTemplateTest : public CrowdTest {
 protected:
  // Adds the offset to the position stored in the template. A template that does not load is
  // recorded as a failure and gives null, which the tests catch with an assertion.
  eng::Node* Place(const char* path, glm::vec3 at) {
    auto source = eng::Resources::Load<eng::Template>(path);
    EXPECT_TRUE(source) << path;
    if (!source) return nullptr;
    eng::Node* node = eng::Clone(*source, level);
    node->SetPosition(node->Position() + at);
    return node;
  }
};

TEST_F(TriggerTemplateTest, CoinsPayTenAndCheckpointsSaveOnce) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::Player);
  auto* levelBase = level->AddComponent<LevelBase>();
  levelBase->SetContent(crowd, nullptr);
  levelBase->Initialize();
  eng::Node* coins = Place("Triggers/MoneyPickup.prefab", {0, 0, 0});
  eng::Node* checkpoint = Place("Triggers/CheckpointZone.prefab", {0, 0, 10});
  ASSERT_TRUE(coins && checkpoint);
  Steps(2);

  a->GetNode().SetPosition({0, 0, 0});
  Steps(2);
  // The exact amount holds only if the balance starts at zero.
  EXPECT_EQ(MainMoneyHandler::Instance().Balance(), 10);
  EXPECT_FALSE(coins->ActiveSelf());
  EXPECT_EQ(sounds.back(), "coin_pickup");

  EXPECT_FALSE(levelBase->HasRevive());
  // Enters beside the middle of the zone, which therefore has to be wide enough to catch a member
  // walking at its side.
  a->GetNode().SetPosition({2, 0, 10});
  Steps(2);
  ASSERT_TRUE(levelBase->HasRevive());
  // Kept to compare by address: a second save that stored new data would give another pointer.
  const LevelCheckpointData* first = levelBase->LastCheckpointData();
  a->GetNode().SetPosition({-2, 0, 10.5f});
  Steps(2);
  EXPECT_EQ(levelBase->LastCheckpointData(), first);  // stored once
  EXPECT_FALSE(checkpoint->ActiveSelf());
}

TEST_F(TriggerTemplateTest, TheFinishZoneWinsTheLevelAndCelebrates) {
  MakeCrowd({0, 0.5f, 0});
  auto* a = MakeCharacter("A", {0.5f, 0, 0}, CharacterTeam::Player);
  eng::Node* finish = Place("Triggers/FinishZone.prefab", {0, 0, 20});
  ASSERT_TRUE(finish);
  auto* levelBase = level->AddComponent<LevelBase>();
  levelBase->SetContent(crowd, nullptr);
  std::vector<std::string> results;
  // The handler writes into results by reference. The subscription is declared after the list and
  // so is destroyed before it.
  eng::Subscription heard = levelBase->OnLevelFinished.Add([&](bool isWin, std::string type) { results.push_back((isWin ? "won:" : "lost:") + type); });
  {
    eng::LogCapture quiet;
    levelBase->Initialize();
  }
  Steps(2);
  eng::Node* tape = finish->FindChild("Tape");
  eng::Node* confetti = finish->FindChild("Confetti");
  ASSERT_TRUE(tape && confetti);
  EXPECT_TRUE(tape->ActiveSelf());
  EXPECT_FALSE(confetti->ActiveSelf());

  eng::Node* beam = finish->FindChild("Container/Beam");
  ASSERT_NE(beam, nullptr);
  // Three units off the centre line still has to count as an arrival.
  a->GetNode().SetPosition({3, 0, 20});
  Steps(2);
  // Read two steps after the arrival, while the pulse is under way; a later look could find the
  // beam back at its usual size.
  EXPECT_GT(beam->LocalScale().y, 1.05f);  // the arch pulses for the arrival
  EXPECT_EQ(levelBase->FinishedCharactersCount(), 1);
  EXPECT_EQ(results, (std::vector<std::string>{"won:win"}));
  EXPECT_FALSE(tape->ActiveSelf());
  EXPECT_TRUE(confetti->ActiveSelf());
  auto* container = finish->FindChild("Container")->GetComponent<FinishContainer>();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->CollectCount(), 1);
  // 0.6 s, to let the container's delay pass before its show is checked.
  Steps(30);
  EXPECT_TRUE(container->HasRun());
  EXPECT_EQ(sounds.back(), "finish");
  auto* animator = finish->FindChild("Container")->GetComponent<eng::Animator>();
  ASSERT_NE(animator, nullptr);
  // Gives the animator a few steps to arrive in its Run state after the show has begun.
  Steps(5);
  EXPECT_TRUE(animator->CurrentStateInfo().IsName("Run"));
}

}  // namespace
}  // namespace game::testing
